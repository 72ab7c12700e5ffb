/*
 * Turns the on-screen controls, with some named keys, into the vehicle's input values. read_input
 * passes its fields by reference to GetInput, which looks up the shared NewFeaturesState and
 * MobileButtons instances on each call. Pedal, steering, handbrake, clutch, engine start and gear
 * are then worked out in turn. The helpers read a button without a controller as idle, so its
 * input counts as zero.
 */
#include "driving/axis_car_controller.hpp"

#include <algorithm>

#include "driving/dr_object.hpp"
#include "driving/ui_steering_wheel_controller.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/new_features_state.hpp"
#include "foundation/ui_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"

namespace driving {

namespace {

float input_of(const foundation::MobileButtons::ObjectRef& button) {
  foundation::UIController* c = foundation::MobileButtons::ControllerOf(button);
  return c ? c->input : 0.0f;
}

bool pressed(const foundation::MobileButtons::ObjectRef& button) {
  foundation::UIController* c = foundation::MobileButtons::ControllerOf(button);
  return c && c->pressing;
}

// The desktop input map that a phone does not have: named buttons are keys of that name.
bool button_held(const std::string& name) { return platform::Engine::current().input().get_key(name); }
// Reports the press itself and not the holding, so one press of a shift key moves one gear.
bool button_down(const std::string& name) { return platform::Engine::current().input().get_key_down(name); }

}  // namespace

void AxisCarController::read_input(platform::VehicleInput& in) {
  GetInput(in.throttle, in.brake, in.steer, in.handbrake, in.clutch, in.start_engine, in.target_gear);
}

void AxisCarController::GetInput(float& throttleInput, float& brakeInput, float& steerInput, float& handbrakeInput,
                                 float& clutchInput, bool& startEngineInput, int& targetGear) {
  isMobile = true;
  foundation::NewFeaturesState* features = foundation::NewFeaturesState::instance;
  foundation::MobileButtons* hud = foundation::MobileButtons::instance;
  if (!features || !hud) {
    // A scene without driving features holds the car.
    throttleInput = 0;
    brakeInput = 0;
    steerInput = 0;
    handbrakeInput = 1;
    clutchInput = 0;
    startEngineInput = false;
    targetGear = 0;
    return;
  }

  // One pedal serves both directions: a pedal at 0.8 gives throttle 0.8 and brake 0, or with the
  // lever at rear throttle 0 and brake 0.8. The grip brake zeroes the pedal before that choice, so
  // neither output gets through.
  float pedal = features->isGripBrake ? 0.0f : std::clamp(input_of(hud->gasButton), 0.0f, 1.0f);
  bool rear = DR_Object::instance && DR_Object::instance->isRear;
  throttleInput = rear ? 0.0f : pedal;
  brakeInput = rear ? pedal : 0.0f;

  foundation::SteerMode mode =
      foundation::GameManager::instance ? foundation::GameManager::instance->_SteerMode : foundation::SteerMode::Steer;
  switch (mode) {
    case foundation::SteerMode::Steer: {
      const UISteeringWheelController* wheel = SteerController.get();
      steerInput = wheel ? wheel->input : 0.0f;
      break;
    }
    case foundation::SteerMode::Button:
      // Left and right held equally cancel to zero.
      steerInput = std::clamp(input_of(hud->rightButton) - input_of(hud->leftButton), -1.0f, 1.0f);
      break;
    case foundation::SteerMode::Tilt:
      // Doubling makes a tilt reading of 0.5 count as a full turn of 1.
      steerInput = platform::Engine::current().input().acceleration().x * 2.0f;
      break;
  }

  if (features->isGripBrake) {
    // The grip brake takes the place of the handbrake buttons, whose sum is at most 2.
    handbrakeInput = 10;
  } else {
    handbrakeInput = (pressed(hud->handbrakeButton) ? 1.0f : 0.0f) + (pressed(hud->handbrakeButton2) ? 1.0f : 0.0f);
  }

  clutchInput = platform::Engine::current().input().get_axis(clutchAxis);
  startEngineInput = button_held(startEngineButton);

  platform::VehicleDrivetrain* dt = drivetrain();
  // Without a drivetrain the gear counts as 1, which is neutral in the position table below.
  int current = dt ? dt->gear() : 1;
  if (dt && dt->isHShifter) {
    static const char* const kPositions[] = {"reverse", "neutral", "first", "second",
                                             "third",   "fourth",  "fifth", "sixth"};
    targetGear = 1;
    // The table index is the gear number, so the order of the names matters. The lowest held
    // position wins, and with none held the target stays at 1, neutral.
    for (int g = 0; g < 8; ++g) {
      if (button_held(kPositions[g])) {
        targetGear = g;
        break;
      }
    }
  } else {
    // A shift past the top gear or below reverse asks for the gear the box has at that end.
    targetGear = std::clamp(current + (button_down(shiftUpButton) ? 1 : 0) - (button_down(shiftDownButton) ? 1 : 0),
                            platform::VehicleDrivetrain::kReverse, platform::VehicleDrivetrain::kTopGear);
  }
}

}  // namespace driving
