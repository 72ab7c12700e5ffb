#pragma once
// Air drag on the car body, against its velocity, and downforce growing with forward speed.
#include "platform/core/component.hpp"

namespace platform {

class VehicleAeroDrag : public Component {
 public:
  float drag_coefficient = 0.9f;       // N per (m/s)², the drag force at 1 m/s
  float downforce_coefficient = 0.5f;  // N per (m/s)² of forward speed

  void on_fixed_update() override;
};

}  // namespace platform
