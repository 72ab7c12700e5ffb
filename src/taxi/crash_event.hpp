#pragma once
// The taxi's crash event, on the taxi's body: a collision with a solid collider other than the
// road and the ground (the ground layer), at a horizontal relative speed of at least 5 m/s,
// reports one crash to the scene's crash component. A crash is not reported again within 1 s,
// so one impact that bounces and touches again is one crash; a drop straight down, as after the
// RESET button, is never one.
#include "platform/core/component.hpp"

namespace taxi {

class CrashEvent : public platform::Component {
 public:
  static constexpr float kCrashSpeed = 5;     // m/s, across the ground
  static constexpr double kQuietSeconds = 1;  // of game time after a report

  void on_collision_enter(const platform::Collision& collision) override;

 private:
  bool reported = false;
  double lastReport = 0;
};

}  // namespace taxi
