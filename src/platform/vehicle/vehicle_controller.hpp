#pragma once
// The driver of a car. Every frame while enabled it asks `read_input` for the seven driver
// inputs and hands them to the car; a game's own controller derives from it. While disabled
// no input reaches the car: it coasts with all pedals released.
#include "platform/core/component.hpp"
#include "platform/vehicle/vehicle_input.hpp"

namespace platform {

class VehicleDynamics;
class VehicleDrivetrain;

class VehicleController : public Component {
 public:
  // Fills `in`, which starts at its defaults (no pedal, no steering, keep the gear).
  virtual void read_input(VehicleInput& in);

  const VehicleInput& input() const { return input_; }
  float throttle_input() const { return input_.throttle; }
  float brake_input() const { return input_.brake; }
  float steer_input() const { return input_.steer; }
  float handbrake_input() const { return input_.handbrake; }
  float speed_kmh() const;  // forward, negative backwards
  VehicleDynamics* dynamics() const;
  VehicleDrivetrain* drivetrain() const;

  void on_update() override;
  void on_disable() override;

 private:
  VehicleInput input_;
};

}  // namespace platform
