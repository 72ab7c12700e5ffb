#pragma once
// The player car's driver input: turns the HUD's gas pedal, lever, handbrakes and chosen
// steering method into the seven inputs the car asks for every frame.
#include <string>

#include "platform/vehicle/vehicle_controller.hpp"

namespace driving {

class UISteeringWheelController;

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
  UISteeringWheelController* SteerController = nullptr;

  void GetInput(float& throttleInput, float& brakeInput, float& steerInput, float& handbrakeInput, float& clutchInput,
                bool& startEngineInput, int& targetGear);

  void read_input(platform::VehicleInput& in) override;
};

}  // namespace driving
