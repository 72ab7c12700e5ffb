#pragma once
// The autopilot's driving law: follow a polyline toward a stopping point the way a calm driver
// would: steer at a point ahead on the route, slow for corners and for the stop, and hold the
// car once close enough.
#include <vector>

#include "platform/core/math.hpp"

namespace app {

struct CarState {
  platform::Vec3 position;
  platform::Vec3 forward;  // unit, on the ground plane
  float speed = 0;         // m/s along forward, negative backwards
};

struct DriveCommand {
  float steer = 0;     // -1 left .. 1 right
  bool gas = false;    // hold the gas pedal
  bool brake = false;  // hold the handbrake to slow down or stay
};

struct FollowerSettings {
  float cruise_speed = 12.0f;       // m/s on a straight street
  float corner_speed = 5.5f;        // m/s through a right-angle turn
  float deceleration = 2.5f;        // m/s², planned braking before the stop
  float stop_radius = 4.5f;         // distance to the stop at which the car is held
  float max_steer_degrees = 32.0f;  // wheel angle that full steering gives
  float lane_offset = 0.0f;         // keep this far right of the route's centre line
};

struct Street {
  platform::Vec3 a, b;  // centre line, junction to junction
  bool busy = false;    // traffic cars drive along it
};

// The point beside `target` on the street nearest to it, in the lane on the target's side,
// `lane_offset` from the centre line: where a driver stops for someone on the pavement.
platform::Vec3 kerbside_stop(const std::vector<Street>& streets, platform::Vec3 target, float lane_offset);

class RouteFollower {
 public:
  static constexpr float kFarOffDegrees = 60;   // aim this far off the heading, faster than a corner: brake first
  static constexpr float kBrakingSteer = 0.3f;  // the most steering while it does

  explicit RouteFollower(FollowerSettings s = {}) : settings_(s) {}

  // A new route; the last point is where the car must stop. The points between the first and
  // the last are moved `lane_offset` to the right of the direction of travel.
  void set_route(std::vector<platform::Vec3> route);
  const std::vector<platform::Vec3>& route() const { return route_; }
  bool has_route() const { return route_.size() >= 2; }

  DriveCommand update(const CarState& car);
  // Degrees from the car's heading to the point it steers at, positive to the right.
  float aim_angle(const CarState& car) const;

  // How far the car is from the route line (ground plane).
  float off_route_distance(platform::Vec3 p) const;
  // Distance left along the route from the point nearest to `p`.
  float remaining_distance(platform::Vec3 p) const;
  // The speed wanted at `p`: cruise, less before corners, less before the stop.
  float target_speed(platform::Vec3 p) const;
  // The change of heading in degrees (positive to the right) of the first corner sharper than
  // `min_degrees` within `span` metres ahead of `p` along the route; 0 when there is none.
  float next_turn(platform::Vec3 p, float span, float min_degrees) const;

 private:
  struct Projection {
    std::size_t segment = 0;
    float t = 0;      // along the segment, 0..1
    float along = 0;  // route distance from its start
    float distance = 0;
  };
  Projection project(platform::Vec3 p) const;
  platform::Vec3 point_at(float along) const;
  // Largest change of heading, in degrees, over the route from `along` to `along + span`.
  float turn_ahead(float along, float span) const;

  FollowerSettings settings_;
  std::vector<platform::Vec3> route_;
  std::vector<float> cumulative_;  // route distance at each point
};

}  // namespace app
