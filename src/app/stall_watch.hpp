#pragma once
// Tells when the autopilot has made no progress for a span of game time. Progress is a pick-up
// or a delivery, or coming a good deal nearer the current target along the route. Time spent
// waiting on purpose (at a red light, behind a traffic car) is not lost time, up to a point: a
// wait that goes on and on is a car stuck, too.
#include <limits>

namespace app {

class StallWatch {
 public:
  static constexpr double kStallSeconds = 90;
  static constexpr float kHeadway = 10;          // metres nearer than the best so far
  static constexpr double kMaxWaitSeconds = 60;  // waiting forgiven within one span

  // Call once a frame. `remaining` is the distance to the target along the route, measured from
  // its value when the route was planned (`new_route`); `waiting` is true while the car gives
  // way. True when a span without progress has just been counted.
  bool update(double now, bool served, bool new_route, float remaining, bool waiting);
  int stalls() const { return stalls_; }

 private:
  double last_ = -1;
  double idle_ = 0;
  double waited_ = 0;
  float best_ = std::numeric_limits<float>::infinity();
  int stalls_ = 0;
};

}  // namespace app
