#pragma once
// How the autopilot gets its car out of trouble, the way a driver would, from what it measures
// rather than from how a particular car drives: it turns round toward the roomier side, backs
// off whatever the nose is pushing against (a distance, not a time, so a car slow to pull away
// still gets clear) and pulls out past it, breaks out of circling at full lock with a step of
// a three-point turn, plans again when the car moves but gets no nearer its stop, and presses
// RESET for a car on its side or one that nothing else has freed.
#include <optional>

#include "app/route_follower.hpp"
#include "platform/core/math.hpp"

namespace app {

// The free distance around the car to the nearest solid thing, from its outline outward.
class Surroundings {
 public:
  virtual ~Surroundings() = default;
  virtual float room_ahead(float range) const = 0;
  virtual float room_behind(float range) const = 0;
  virtual float room_beside(bool right, float range) const = 0;
};

struct Situation {
  CarState car;
  float up = 1;              // vertical part of the car's up axis: 1 upright, below 0 on its roof
  float aim_angle = 0;       // degrees from the heading to the point on the route steered at
  float route_left = 0;      // metres to the stop along the route, plus the distance off it
  float off_route = 0;       // metres from the route line
  bool driving = true;       // false while the car is held at a stop on purpose
  double now = 0;            // game seconds
  bool car_at_nose = false;  // another car right in front: backing off it takes the full distance
  // Leaving the far kerb of a street, where the car faces the oncoming lane: the side its own
  // lane lies on (1 right, -1 left), or 0. Blocked, it backs with the other lock and pulls out
  // to that side, one step of a turn out of the kerb each time.
  int pull_out_side = 0;
};

struct Recovery {
  DriveCommand command;
  bool reverse = false;  // the lever belongs in R
  bool reset = false;    // press RESET, then plan again
  bool replan = false;   // plan the route again from here
};

class CarRecovery {
 public:
  static constexpr double kStuckSeconds = 2.5;  // gas held this long without gaining speed
  static constexpr float kBackingDistance = 4.0f;
  static constexpr float kBackingSpeed = 3.5f;        // m/s: the gas is let go beyond it
  static constexpr float kBackingSpeedMargin = 1.5f;  // and the handbrake pulled this much faster
  static constexpr double kHeadwaySeconds = 15;       // driving this long without getting nearer
  static constexpr float kCirclingDegrees = 270;
  static constexpr float kTurnRoundAngle = 110;   // degrees to the route ahead: turn round
  static constexpr float kTurnRoundSpeed = 4.0f;  // m/s

  // Takes the route follower's command for this frame and gives the one to press.
  Recovery update(DriveCommand cmd, const Situation& s, const Surroundings& around);
  // A new route: progress is measured along it from here.
  void new_route() { headway_left_ = kUnmeasured; }

  bool backing() const { return backing_.has_value(); }
  bool turning_round() const { return turn_side_ != 0; }
  bool detouring() const { return detour_.has_value(); }
  int backings() const { return backings_; }
  int resets() const { return resets_; }

 private:
  DriveCommand turn_round(DriveCommand cmd, const Situation& s, const Surroundings& around);
  // Starts and ends backing; true when the route should be planned again.
  bool watch(const DriveCommand& cmd, const Situation& s, const Surroundings& around);
  void start_backing(const Situation& s, bool something_in_the_way = false);
  DriveCommand detour(DriveCommand cmd, const Situation& s);
  void start_detour(const Situation& s, const Surroundings& around);
  // After a RESET nothing that went before counts.
  void forget();

  struct Backing {
    platform::Vec3 start;
    platform::Vec3 last_position;
    double last_progress = 0;
    bool something_in_the_way = false;  // not just lost: pull out past it afterwards
    bool full_distance = false;
    float lock = 0;  // a steer held while backing, or 0 to mirror the route's
  };
  std::optional<Backing> backing_;
  struct Detour {
    platform::Vec3 start;
    int side = 1;  // 1 right, -1 left
    double since = 0;
  };
  std::optional<Detour> detour_;
  platform::Vec3 last_detour_at_;
  int last_detour_side_ = 0;
  int turn_side_ = 0;  // turning round: 1 to the right, -1 to the left
  double pushing_since_ = -1;
  float pushing_top_speed_ = 0;
  float circling_degrees_ = 0;
  float last_yaw_ = 0;
  static constexpr float kUnmeasured = 1e30f;
  float headway_left_ = kUnmeasured;  // the least route distance left since headway_at_
  double headway_at_ = 0;
  int headway_failures_ = 0;  // in a row, at one place
  platform::Vec3 headway_failed_at_;
  double tipped_since_ = -1;
  int backings_ = 0;
  int resets_ = 0;
};

}  // namespace app
