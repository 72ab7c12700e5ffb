#include "app/car_recovery.hpp"

#include <cmath>

namespace app {

using platform::Vec3;

namespace {
constexpr float kTurnedRoundAngle = 50;
constexpr float kSideRoomRange = 15.0f;
constexpr float kProbeSpeed = 3.0f;  // below this the car looks for obstacles at its ends
constexpr float kProbeRange = 2.0f;
constexpr float kNoseRoom = 0.5f;
constexpr float kTailRoom = 0.5f;
constexpr float kFullLock = 0.9f;
constexpr float kGainingSpeed = 0.2f;        // m/s
constexpr float kPullingAway = 1.0f;         // m/s; faster than this the car is under way
constexpr float kHeadwayStep = 2.0f;         // metres that count as nearer the stop
constexpr float kBackingStep = 0.5f;         // movement that counts as getting somewhere
constexpr float kBackingMinDistance = 1.5f;  // enough when the nose already points the right way
constexpr double kBackingBlockedSeconds = 2.0;
constexpr float kTippedOver = 0.5f;  // the car's up axis this low: on its side or roof
constexpr double kTippedSeconds = 1.0;
constexpr int kFailuresBeforeReset = 2;
constexpr float kSamePlace = 4.0f;
constexpr float kDetourDistance = 4.0f;
constexpr double kDetourSeconds = 6.0;
constexpr float kTurnRoundLeeway = 6.0f;  // metres off the route: the far kerb of a street
}  // namespace

void CarRecovery::forget() {
  backing_.reset();
  detour_.reset();
  turn_side_ = 0;
  pushing_since_ = -1;
  circling_degrees_ = 0;
  headway_left_ = kUnmeasured;
  headway_failures_ = 0;
  tipped_since_ = -1;
}

Recovery CarRecovery::update(DriveCommand cmd, const Situation& s, const Surroundings& around) {
  Recovery out;
  if (s.up > kTippedOver) {
    tipped_since_ = -1;
  } else if (tipped_since_ < 0) {
    tipped_since_ = s.now;
  }
  bool tipped = tipped_since_ >= 0 && s.now - tipped_since_ > kTippedSeconds;
  if (tipped || headway_failures_ >= kFailuresBeforeReset) {
    forget();
    ++resets_;
    out.reset = out.replan = true;
    out.command = {0, false, true};
    return out;
  }
  if (s.driving) {
    cmd = detour(turn_round(cmd, s, around), s);
  } else {
    turn_side_ = 0;
    detour_.reset();
  }
  out.replan = watch(cmd, s, around);
  if (backing_) {
    // Steering the other way while backing off an obstacle turns the nose toward the route:
    // each back-and-forth is one more step of a turn in a street too narrow to turn in one go.
    // A few metres want no speed: backing fast, the car reached what stood behind before it saw it.
    out.command = {backing_->lock != 0 ? backing_->lock : -cmd.steer, s.car.speed > -kBackingSpeed,
                   s.car.speed < -(kBackingSpeed + kBackingSpeedMargin)};
    out.reverse = true;
  } else {
    out.command = cmd;
  }
  return out;
}

// A route that starts behind the car: turn round at a crawl, toward the side with more room, so
// that a car stopped at the kerb swings across the street rather than into the buildings.
DriveCommand CarRecovery::turn_round(DriveCommand cmd, const Situation& s, const Surroundings& around) {
  float angle = std::fabs(s.aim_angle);
  if (turn_side_ == 0 && angle > kTurnRoundAngle && std::fabs(s.car.speed) < kTurnRoundSpeed) {
    turn_side_ = around.room_beside(true, kSideRoomRange) >= around.room_beside(false, kSideRoomRange) ? 1 : -1;
  }
  if (turn_side_ != 0 && angle < kTurnedRoundAngle) turn_side_ = 0;
  if (turn_side_ == 0) return cmd;
  return {static_cast<float>(turn_side_), s.car.speed<kTurnRoundSpeed * 0.5f, s.car.speed> kTurnRoundSpeed};
}

// After backing off something in the way, the car pulls out past it to one side: the roomier
// one first, the other one if it is back at the same place.
DriveCommand CarRecovery::detour(DriveCommand cmd, const Situation& s) {
  if (!detour_ || turn_side_ != 0) return cmd;
  if (distance(s.car.position, detour_->start) > kDetourDistance || s.now - detour_->since > kDetourSeconds) {
    detour_.reset();
    return cmd;
  }
  return {static_cast<float>(detour_->side), s.car.speed<kTurnRoundSpeed * 0.5f, s.car.speed> kTurnRoundSpeed};
}

void CarRecovery::start_detour(const Situation& s, const Surroundings& around) {
  int side = around.room_beside(true, kSideRoomRange) >= around.room_beside(false, kSideRoomRange) ? 1 : -1;
  if (last_detour_side_ != 0 && distance(s.car.position, last_detour_at_) < kSamePlace) side = -last_detour_side_;
  if (s.pull_out_side != 0) side = s.pull_out_side;
  detour_ = Detour{s.car.position, side, s.now};
  last_detour_at_ = s.car.position;
  last_detour_side_ = side;
}

bool CarRecovery::watch(const DriveCommand& cmd, const Situation& s, const Surroundings& around) {
  const CarState& car = s.car;
  bool crawling = std::fabs(car.speed) < kProbeSpeed;
  if (backing_) {
    if (distance(car.position, backing_->last_position) > kBackingStep) {
      backing_->last_position = car.position;
      backing_->last_progress = s.now;
    }
    float moved = distance(car.position, backing_->start);
    bool clear = moved >= kBackingDistance ||
                 (moved >= kBackingMinDistance && std::fabs(cmd.steer) < kFullLock && !backing_->full_distance);
    bool blocked = s.now - backing_->last_progress > kBackingBlockedSeconds ||
                   (crawling && around.room_behind(kProbeRange) < kTailRoom);
    if (clear || blocked) {
      bool in_the_way = backing_->something_in_the_way;
      backing_.reset();
      if (in_the_way && turn_side_ == 0) start_detour(s, around);
    }
    return false;
  }

  // Moving, but no nearer the stop (scraping along a wall, or caught in an alley): back up and
  // plan again; twice at one place and RESET follows.
  bool fresh = headway_left_ >= kUnmeasured;  // a new route or a backing: measure afresh
  if (!s.driving || fresh || s.route_left < headway_left_ - kHeadwayStep) {
    if (s.driving && !fresh) headway_failures_ = 0;
    headway_left_ = s.route_left;
    headway_at_ = s.now;
  } else if (s.now - headway_at_ > kHeadwaySeconds) {
    headway_failures_ = distance(car.position, headway_failed_at_) < kSamePlace ? headway_failures_ + 1 : 1;
    headway_failed_at_ = car.position;
    start_backing(s);
    return true;
  }
  // Turning round, the car keeps to the street: past the far kerb it backs up for another go,
  // where it would otherwise end up in a courtyard or an alley between the buildings.
  if (turn_side_ != 0 && s.off_route > kTurnRoundLeeway && car.speed > 0) {
    start_backing(s);
    return false;
  }

  if (!cmd.gas) {
    pushing_since_ = -1;
    return false;
  }
  // Steering full lock round and round: the point steered at lies inside the car's turning
  // circle. Backing up with the other lock is the step of a three-point turn that breaks it.
  float yaw = std::atan2(car.forward.x, car.forward.z) * platform::kRadToDeg;
  if (std::fabs(cmd.steer) >= kFullLock && car.speed > 0) {
    circling_degrees_ += platform::wrap_angle(yaw - last_yaw_);
  } else {
    circling_degrees_ = 0;
  }
  last_yaw_ = yaw;
  if (std::fabs(circling_degrees_) > kCirclingDegrees) {
    start_backing(s);
    return false;
  }
  // Something solid right at the nose: no use pushing into it.
  if (crawling && around.room_ahead(kProbeRange) < kNoseRoom) {
    start_backing(s, true);
    return false;
  }
  if (pushing_since_ < 0 || std::fabs(car.speed) > pushing_top_speed_ + kGainingSpeed) {
    pushing_since_ = std::fabs(car.speed) < kPullingAway ? s.now : -1;
    pushing_top_speed_ = std::fabs(car.speed);
  } else if (s.now - pushing_since_ > kStuckSeconds) {
    start_backing(s, true);
  }
  return false;
}

void CarRecovery::start_backing(const Situation& s, bool something_in_the_way) {
  Backing b;
  b.start = b.last_position = s.car.position;
  b.last_progress = s.now;
  b.something_in_the_way = something_in_the_way;
  // A car standing nose to nose with this one (waiting for it to move) is passed only with room
  // to steer round it.
  b.full_distance = something_in_the_way && s.car_at_nose;
  if (something_in_the_way && s.pull_out_side != 0) b.lock = -static_cast<float>(s.pull_out_side);
  backing_ = std::move(b);
  detour_.reset();
  pushing_since_ = -1;
  circling_degrees_ = 0;
  ++backings_;
}

}  // namespace app
