#pragma once
// The axle set of a car: its front and rear axle settings.
#include "platform/core/component.hpp"
#include "platform/vehicle/vehicle_axle.hpp"

namespace platform {

class VehicleAxles : public Component {
 public:
  VehicleAxles();
  VehicleAxle frontAxle;
  VehicleAxle rearAxle;
};

}  // namespace platform
