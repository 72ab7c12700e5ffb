#pragma once
// A driver for test drives: arrows or WASD, Space for the handbrake, Q and E to shift down and
// up, Return to start the engine; a gamepad's left stick, triggers, A (handbrake) and
// shoulder buttons do the same.
#include "platform/vehicle/vehicle_controller.hpp"

namespace platform {

class KeyboardCarController : public VehicleController {
 public:
  void read_input(VehicleInput& in) override;
};

}  // namespace platform
