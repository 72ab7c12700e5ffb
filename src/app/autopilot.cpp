#include "app/autopilot.hpp"

#include <cmath>
#include <optional>

#include "app/route_planner.hpp"
#include "app/script_runner.hpp"
#include "driving/dr_object.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/layers.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/ui_controller.hpp"
#include "navigation/mini_map_navigation.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "taxi/pedestrian_system.hpp"

namespace app {

using platform::GameObject;
using platform::Ref;
using platform::Vec3;

namespace {
constexpr double kTapSpacing = 0.25;      // seconds between two dialog taps
constexpr float kReplanDistance = 14.0f;  // off the route by this much: plan again
constexpr float kTurnRoundAngle = 110;    // degrees to the route ahead: turn round
constexpr float kTurnedRoundAngle = 50;
constexpr float kTurnRoundSpeed = 4.0f;  // m/s
constexpr float kSideRoomRange = 15.0f;
constexpr float kProbeSpeed = 3.0f;  // below this the car looks for obstacles at its ends
constexpr float kProbeRange = 2.0f;
constexpr float kNoseRoom = 0.5f;
constexpr float kTailRoom = 0.5f;
constexpr float kTippedOver = 0.5f;  // the car's up axis this low: on its side or roof
constexpr double kTippedSeconds = 1.0;
constexpr int kFailuresBeforeReset = 2;
constexpr float kSamePlace = 4.0f;
constexpr float kFullLock = 0.9f;
constexpr float kCirclingDegrees = 270;
constexpr double kStuckSeconds = 2.5;        // gas held this long without gaining speed: back up
constexpr float kGainingSpeed = 0.2f;        // m/s
constexpr float kPullingAway = 1.0f;         // m/s; faster than this the car is under way
constexpr double kHeadwaySeconds = 15;       // driving this long without getting nearer the stop
constexpr float kHeadwayStep = 2.0f;         // metres that count as nearer
constexpr float kBackingStep = 0.5f;         // movement that counts as getting somewhere
constexpr float kBackingDistance = 4.0f;     // half a street's width
constexpr float kBackingMinDistance = 1.5f;  // enough when the nose already points the right way
constexpr double kBackingBlockedSeconds = 2.0;
constexpr float kLaneOffset = 2.0f;    // the city's lanes run 2 m right of the centre line
constexpr float kHoldDistance = 4.5f;  // this close to the customer or address, stop

FollowerSettings follower_settings() {
  FollowerSettings s;
  s.cruise_speed = 14.0f;
  s.corner_speed = 6.0f;
  // Released, the gas pedal takes a moment to fall back, and the handbrake is the only brake
  // in drive: plan gentle stops.
  s.deceleration = 1.6f;
  s.lane_offset = kLaneOffset;
  s.stop_radius = 1.5f;
  return s;
}

bool shown(const Ref<GameObject>& o) { return o && o->active_in_hierarchy(); }
}  // namespace

Autopilot::Autopilot(platform::Engine& engine)
    : engine_(engine),
      follower_(follower_settings()),
      probe_(platform::layer_bit(foundation::layers::Building) | platform::layer_bit(foundation::layers::Traffic)) {}

void Autopilot::tap(const GameObject& o) {
  if (platform::ui_feed_tap(engine_.input(), o, static_cast<int>(Finger::Tap))) {
    cooldown_until_ = engine_.unscaled_time() + kTapSpacing;
  }
}

void Autopilot::hold(Finger f, const Ref<GameObject>& control, bool on) {
  int id = static_cast<int>(f);
  bool was = held_[id];
  std::optional<platform::Vec2> at;
  if (shown(control)) at = platform::ui_find_center(*control);
  if (on && !at) on = false;
  if (on && !was) {
    engine_.input().feed_touch_down(id, *at);
    held_at_[id] = *at;
  } else if (!on && was) {
    engine_.input().feed_touch_up(id, held_at_[id]);
  }
  held_[id] = on;
}

void Autopilot::release_all() {
  for (auto& [id, on] : held_) {
    if (on) engine_.input().feed_touch_up(id, held_at_[id]);
    on = false;
  }
}

// The first play asks for a steering method and shows a hint; a later play may have another
// method stored. The autopilot answers like a player, one tap at a time. True while a dialog
// needs the player.
bool Autopilot::answer_dialogs() {
  auto* gm = foundation::GameManager::instance;
  if (!gm) return false;
  GameObject* next = nullptr;
  if (shown(gm->FirstSelectSteerPanel)) {
    next = engine_.find("SteerChoice_button");
  } else if (shown(gm->FirstDiaglog)) {
    next = engine_.find("FirstDiaglog_okay");
  } else if (gm->_SteerMode != foundation::SteerMode::Button) {
    next = engine_.find(shown(gm->PausePanel) ? "Pause_Control2" : "PauseButton");
  } else if (shown(gm->PausePanel)) {
    next = engine_.find("Pause_Resume");
  } else {
    return false;
  }
  if (next && engine_.unscaled_time() >= cooldown_until_) tap(*next);
  return true;
}

void Autopilot::plan(Vec3 from, Vec3 heading, Vec3 to) {
  auto* nav = navigation::MiniMapNavigation::instance.get();
  if (!nav) return;
  navigation::RoadGraph graph = nav->graph();
  const std::vector<Vec3>& points = graph.points();
  std::vector<Street> streets;
  for (const navigation::Edge& e : graph.edges()) {
    if (e.A < 0 || e.B < 0 || e.A >= static_cast<int>(points.size()) || e.B >= static_cast<int>(points.size())) {
      continue;
    }
    streets.push_back({points[static_cast<std::size_t>(e.A)], points[static_cast<std::size_t>(e.B)]});
  }
  // The minimap's walk is a guide for the eye, not the quickest way: the autopilot plans its own.
  follower_.set_route(plan_route(streets, from, heading, kerbside_stop(streets, to, kLaneOffset)));
  headway_left_ = 1e30f;
  ++reroutes_;
}

void Autopilot::before_frame() {
  auto* hud = foundation::MobileButtons::instance;
  auto* ps = taxi::PedestrianSystem::instance;
  if (!hud || !ps || ps->isFreeMod) return;
  if (ps->isGameOvered || shown(hud->GameOver)) {
    release_all();
    return;
  }
  if (answer_dialogs()) {
    release_all();
    return;
  }
  watch_progress(*ps);
  drive();
}

void Autopilot::watch_progress(const taxi::PedestrianSystem& ps) {
  double now = engine_.time();
  bool progressed = (ps.MusteriAlindimi && !was_aboard_) || ps.CustomerCount != delivered_;
  was_aboard_ = ps.MusteriAlindimi;
  delivered_ = ps.CustomerCount;
  if (progress_at_ < 0 || progressed) {
    progress_at_ = now;
  } else if (now - progress_at_ >= kStallSeconds) {
    ++stalls_;
    progress_at_ = now;
    GameObject* car = ps.PlayerCar.get();
    Vec3 at = car ? car->transform().position() : Vec3{};
    platform::log("Autopilot: no pick-up or delivery for " + format_number(kStallSeconds) + " s, at (" +
                  format_number(at.x) + ", " + format_number(at.z) + ")");
  }
}

void Autopilot::drive() {
  auto* ps = taxi::PedestrianSystem::instance;
  GameObject* car = ps->PlayerCar.get();
  auto* drivetrain = car ? car->get_component<platform::VehicleDrivetrain>() : nullptr;
  if (!drivetrain) return;
  Ref<GameObject> target = ps->Pedestrian_Model ? ps->Pedestrian_Model : ps->Pedestrian_Place;
  if (!target) {
    release_all();
    return;
  }
  Vec3 fwd = car->transform().forward();
  fwd.y = 0;
  CarState state{car->transform().position(), fwd.normalized(), drivetrain->speed()};
  Vec3 goal = target->transform().position();
  follow(target, goal, state, ps->Pedestrian_Model.get() != nullptr);

  if (needs_reset(*car)) {
    if (GameObject* reset = engine_.find("ResetCarButton"); reset && engine_.unscaled_time() >= cooldown_until_) {
      platform::log("Autopilot: the car is stuck for good at (" + format_number(state.position.x) + ", " +
                    format_number(state.position.z) + "): RESET");
      tap(*reset);
      ++resets_;
      backing_.reset();
      turn_side_ = 0;
      plan(state.position, state.forward, goal);
    }
    release_all();
    return;
  }
  DriveCommand cmd = turn_round(follower_.update(state), *car, state);
  float to_goal = distance(Vec3{state.position.x, 0, state.position.z}, Vec3{goal.x, 0, goal.z});
  // Close enough: hold still until the loading bar completes.
  if (ps->startLoading || to_goal <= kHoldDistance) cmd = {0, false, true};
  DriveCommand out = manoeuvre(cmd, state, to_goal > kHoldDistance && !ps->startLoading);
  press(out);
}

void Autopilot::follow(const Ref<GameObject>& target, Vec3 goal, const CarState& car, bool customer) {
  bool new_target = target.get() != target_.get();
  if (!new_target && distance(goal, target_position_) <= 1.0f &&
      follower_.off_route_distance(car.position) <= kReplanDistance) {
    return;
  }
  target_ = target;
  target_position_ = goal;
  plan(car.position, car.forward, goal);
  if (new_target) {
    platform::log(std::string("Autopilot: driving to the ") + (customer ? "customer" : "destination") + " at (" +
                  format_number(goal.x) + ", " + format_number(goal.z) + ") from (" + format_number(car.position.x) +
                  ", " + format_number(car.position.z) + "), " +
                  format_number(follower_.remaining_distance(car.position)) + " m by road");
  }
}

// A car on its side or roof, or one that no backing and no new plan has got moving, is put back
// on its wheels the way a player would: with the RESET button.
bool Autopilot::needs_reset(const GameObject& car) {
  double now = engine_.time();
  if (car.transform().up().y > kTippedOver) {
    tipped_since_ = -1;
  } else if (tipped_since_ < 0) {
    tipped_since_ = now;
  }
  bool tipped = tipped_since_ >= 0 && now - tipped_since_ > kTippedSeconds;
  bool trapped = headway_failures_ >= kFailuresBeforeReset;
  if (!tipped && !trapped) return false;
  tipped_since_ = -1;
  headway_failures_ = 0;
  return true;
}

// A route that starts behind the car: turn round at a crawl, toward the side with more room, so
// that a car stopped at the kerb swings across the street rather than into the buildings.
DriveCommand Autopilot::turn_round(DriveCommand cmd, const GameObject& car, const CarState& state) {
  float angle = follower_.aim_angle(state);
  if (turn_side_ == 0 && std::fabs(angle) > kTurnRoundAngle && std::fabs(state.speed) < kTurnRoundSpeed) {
    turn_side_ =
        probe_.room_beside(car, true, kSideRoomRange) >= probe_.room_beside(car, false, kSideRoomRange) ? 1 : -1;
  }
  if (turn_side_ != 0 && std::fabs(angle) < kTurnedRoundAngle) turn_side_ = 0;
  if (turn_side_ == 0) return cmd;
  return {static_cast<float>(turn_side_), state.speed<kTurnRoundSpeed * 0.5f, state.speed> kTurnRoundSpeed};
}

// Backing up: when the car pushes against something without headway, and when it has rolled
// past its stop (back up to it rather than going round the block). The lever is a HUD button.
DriveCommand Autopilot::manoeuvre(DriveCommand cmd, const CarState& car, bool may_back_up) {
  double now = engine_.time();
  GameObject* car_object =
      taxi::PedestrianSystem::instance ? taxi::PedestrianSystem::instance->PlayerCar.get() : nullptr;
  if (car_object) watch_for_obstacles(cmd, *car_object, car, now, may_back_up);

  Vec3 stop = follower_.route().empty() ? target_position_ : follower_.route().back();
  Vec3 to_stop{stop.x - car.position.x, 0, stop.z - car.position.z};
  bool behind = may_back_up && !backing_ && dot(to_stop, car.forward) < -1.0f && to_stop.length() < 15.0f;

  bool rear = driving::DR_Object::instance && driving::DR_Object::instance->isRear;
  bool want_rear = backing_ || behind;
  if (rear != want_rear && driving::DR_Object::instance && engine_.unscaled_time() >= cooldown_until_) {
    if (GameObject* lever = engine_.find("DriveReverseLever")) tap(*lever);
  }
  // Until the lever shows the wanted side, the car is held.
  if (rear != want_rear) return {0, false, true};
  if (behind) return car.speed >= 1.0f ? DriveCommand{0, false, true} : DriveCommand{0, true, false};
  // Steering the other way while backing off an obstacle turns the nose toward the route: each
  // back-and-forth is one more step of a turn in a street too narrow to turn in one go.
  if (backing_) return {-cmd.steer, true, false};
  return cmd;
}

// Backing starts once the gas has been held for a while without the car gaining speed, and
// lasts a distance rather than a time, so that a car slow to pull away still gets clear. A car
// that keeps moving but gets no nearer its stop (scraping along a wall) backs up and plans again.
void Autopilot::watch_for_obstacles(const DriveCommand& cmd, const GameObject& car_object, const CarState& car,
                                    double now, bool driving) {
  bool crawling = std::fabs(car.speed) < kProbeSpeed;
  if (backing_) {
    if (distance(car.position, backing_->last_position) > kBackingStep) {
      backing_->last_position = car.position;
      backing_->last_progress = now;
    }
    float moved = distance(car.position, backing_->start);
    bool clear = moved >= kBackingDistance || (moved >= kBackingMinDistance && std::fabs(cmd.steer) < 0.9f);
    bool blocked = now - backing_->last_progress > kBackingBlockedSeconds ||
                   (crawling && probe_.room_along(car_object, false, kProbeRange) < kTailRoom);
    if (clear || blocked) backing_.reset();
    return;
  }
  float left = follower_.remaining_distance(car.position) + follower_.off_route_distance(car.position);
  if (!driving || left < headway_left_ - kHeadwayStep) {
    if (driving) headway_failures_ = 0;
    headway_left_ = left;
    headway_at_ = now;
  } else if (now - headway_at_ > kHeadwaySeconds) {
    headway_failures_ = distance(car.position, headway_failed_at_) < kSamePlace ? headway_failures_ + 1 : 1;
    headway_failed_at_ = car.position;
    platform::log("Autopilot: no headway at (" + format_number(car.position.x) + ", " + format_number(car.position.z) +
                  "): backing up and planning again");
    start_backing(car, now);
    plan(car.position, car.forward, target_position_);
    return;
  }

  if (!cmd.gas) {
    pushing_since_ = -1;
    return;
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
    start_backing(car, now);
    return;
  }

  // Something solid right at the nose: no use pushing into it.
  if (crawling && probe_.room_along(car_object, true, kProbeRange) < kNoseRoom) {
    start_backing(car, now);
    return;
  }
  if (pushing_since_ < 0 || std::fabs(car.speed) > pushing_top_speed_ + kGainingSpeed) {
    pushing_since_ = std::fabs(car.speed) < kPullingAway ? now : -1;
    pushing_top_speed_ = std::fabs(car.speed);
  } else if (now - pushing_since_ > kStuckSeconds) {
    start_backing(car, now);
  }
}

void Autopilot::start_backing(const CarState& car, double now) {
  backing_ = Backing{car.position, car.position, now};
  pushing_since_ = -1;
  circling_degrees_ = 0;
  headway_left_ = 1e30f;
  ++recoveries_;
}

void Autopilot::press(const DriveCommand& cmd) {
  auto* hud = foundation::MobileButtons::instance;
  auto input_of = [](const Ref<GameObject>& b) {
    foundation::UIController* c = foundation::MobileButtons::ControllerOf(b);
    return c ? c->input : 0.0f;
  };
  float right = input_of(hud->rightButton);
  float left = input_of(hud->leftButton);
  float err = cmd.steer - (right - left);
  hold(Finger::Right, hud->rightButton, err > 0.06f);
  hold(Finger::Left, hud->leftButton, err < -0.06f);
  hold(Finger::Gas, hud->gasButton, cmd.gas);
  hold(Finger::Handbrake, hud->handbrakeButton, cmd.brake);
}

}  // namespace app
