#pragma once
// The figures of a car record that give each car its own feel (VehicleDynamics::configure).
namespace platform {

struct VehicleSetup {
  float mass_kg = 1200;
  float power_hp = 150;
  float top_speed_kmh = 180;     // reached on flat ground with a power multiplier of 1
  float max_drive_force = 4000;  // N at the wheels, all driven wheels together
  float max_brake_force = 2000;  // N at each wheel's contact at full brake
  float anti_roll = 6000;        // N/m per axle
  float tyre_friction = 1.0f;    // grip multiplier
};

}  // namespace platform
