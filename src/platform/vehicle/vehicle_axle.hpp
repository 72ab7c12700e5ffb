#pragma once
// Settings shared by the wheels of one axle. The wheels use a copy: VehicleDynamics::ApplyWheelParams()
// makes changed values effective.
namespace platform {

struct VehicleAxle {
  // Spring rate of each wheel in N/m per tonne of car mass, so that one value gives light and
  // heavy cars the same ride; stiffer springs sag less and the car rides higher.
  float suspensionRate = 20000;
  float camber = 0.5f;                   // degrees, the top of the wheel leaning toward the car
  float brakeFrictionTorque = 6000;      // N m per wheel at full brake
  float handbrakeFrictionTorque = 6000;  // N m per wheel for a handbrake input of 1
  float suspension_travel = 0.3f;        // m
  float damping_ratio = 0.35f;           // of critical damping
  float anti_roll = 6000;                // N/m between the left and right wheel
  float grip = 1.0f;                     // tyre friction multiplier
  float max_steer_angle = 0;             // degrees at low speed; 0 for an axle that does not steer
  bool driven = false;
};

}  // namespace platform
