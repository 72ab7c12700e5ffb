#pragma once
// The player car's driver input: turns the HUD's gas pedal, lever, handbrakes and chosen
// steering method into the seven inputs the car asks for every frame. A scene without the lever
// drives forward. The car's equipment disables this component while the engine is off, and no
// input reaches the car then: it rolls with every pedal released, until enabled again.
#include <string>

#include "driving/ui_steering_wheel_controller.hpp"
#include "platform/core/object.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace driving {

class AxisCarController : public platform::VehicleController {
 public:
  bool isMobile = false;
  std::string throttleAxis = "Throttle";
  std::string brakeAxis = "Brake";
  std::string steerAxis = "Horizontal";
  std::string handbrakeAxis = "Handbrake";
  std::string clutchAxis = "Clutch";
  std::string shiftUpButton = "ShiftUp";
  std::string shiftDownButton = "ShiftDown";
  std::string startEngineButton = "StartEngine";
  platform::Ref<UISteeringWheelController> SteerController;  // the HUD's wheel, on another object

  void GetInput(float& throttleInput, float& brakeInput, float& steerInput, float& handbrakeInput, float& clutchInput,
                bool& startEngineInput, int& targetGear);

  void read_input(platform::VehicleInput& in) override;
};

}  // namespace driving
