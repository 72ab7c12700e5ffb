/*
 * Turns one frame of keyboard and gamepad state into a VehicleInput. VehicleController::on_update
 * calls it and then passes the result to the drivetrain and the dynamics, so nothing is kept here
 * between calls.
 */
#include "platform/vehicle/keyboard_car_controller.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"

namespace platform {

void KeyboardCarController::read_input(VehicleInput& in) {
  const Input& input = Engine::current().input();
  float vertical = input.get_axis("Vertical");
  // Axis and trigger add up before the clamp: 0.7 with 0.5 gives 1.
  in.throttle = std::clamp(std::max(vertical, 0.0f) + input.get_gamepad_axis("righttrigger"), 0.0f, 1.0f);
  in.brake = std::clamp(std::max(-vertical, 0.0f) + input.get_gamepad_axis("lefttrigger"), 0.0f, 1.0f);
  in.steer = std::clamp(input.get_axis("Horizontal"), -1.0f, 1.0f);
  in.handbrake = (input.get_key("Space") || input.get_gamepad_button("a")) ? 1.0f : 0.0f;
  in.start_engine = input.get_key_down("Return") || input.get_gamepad_button_down("start");
  if (const VehicleDrivetrain* dt = drivetrain()) {
    int gear = dt->gear();
    if (input.get_key_down("E") || input.get_gamepad_button_down("rightshoulder")) ++gear;
    if (input.get_key_down("Q") || input.get_gamepad_button_down("leftshoulder")) --gear;
    // With no shift key this is the current gear, which request_gear ignores; in top gear E gives
    // 8, clamped to 7.
    in.target_gear = std::clamp(gear, VehicleDrivetrain::kReverse, VehicleDrivetrain::kTopGear);
  }
}

}  // namespace platform
