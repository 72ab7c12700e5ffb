#pragma once
// A handling assist for casual driving: damps yaw that runs ahead of what the steering asks
// (fewer spin-outs), steers against a slide, and calms the steering at speed. It acts only
// while enabled.
#include "platform/core/component.hpp"

namespace platform {

class VehicleDynamics;

class VehicleArcadeAssist : public Component {
 public:
  float yaw_damping = 4;            // per second: how fast excess yaw rate is taken away
  float counter_steer = 0.8f;       // steering added per radian of slide angle
  float speed_steer_limit = 0.35f;  // share of the steering input removed at 40 m/s

  // The steering the car should use for the driver's `input`.
  float adjust_steering(float input, const VehicleDynamics& car) const;
  void on_fixed_update() override;
};

}  // namespace platform
