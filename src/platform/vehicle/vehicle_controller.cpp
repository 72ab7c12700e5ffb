/*
 * Carries the driver's wishes to the car in each update: read_input fills a fresh VehicleInput, a
 * gear request goes to an enabled drivetrain, and the whole input goes to the dynamics, whose
 * physics steps use it later.
 */
#include "platform/vehicle/vehicle_controller.hpp"

#include "platform/core/game_object.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "platform/vehicle/vehicle_dynamics.hpp"

namespace platform {

void VehicleController::read_input(VehicleInput& /*in*/) {}

VehicleDynamics* VehicleController::dynamics() const {
  return game_object().get_component_in_parent<VehicleDynamics>();
}

VehicleDrivetrain* VehicleController::drivetrain() const {
  return game_object().get_component_in_parent<VehicleDrivetrain>();
}

float VehicleController::speed_kmh() const {
  const VehicleDynamics* d = dynamics();
  return d ? d->forward_speed() * 3.6f : 0.0f;
}

void VehicleController::on_update() {
  VehicleInput in;
  read_input(in);
  input_ = in;
  if (VehicleDrivetrain* dt = drivetrain(); dt && in.target_gear >= 0 && dt->is_active_and_enabled()) {
    dt->request_gear(in.target_gear);
  }
  if (VehicleDynamics* d = dynamics()) d->set_input(in);
}

void VehicleController::on_disable() {
  input_ = VehicleInput{};
  // The physics steps go on after this component stops, so released pedals are sent or the last
  // throttle would keep driving.
  if (VehicleDynamics* d = dynamics()) d->set_input(input_);
}

}  // namespace platform
