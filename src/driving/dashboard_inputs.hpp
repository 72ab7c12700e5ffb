#pragma once
// The dashboard's input record on the HUD speed readout: the speed value the readout shows, in
// its own units (1.3 per metre per second), written by the car's speed gauge.
#include "platform/core/component.hpp"

namespace driving {

class DashboardInputs : public platform::Component {
 public:
  float Speed = 0;
};

}  // namespace driving
