#pragma once
// The seven driver inputs a controller hands to its car every frame.
namespace platform {

struct VehicleInput {
  float throttle = 0;   // 0..1
  float brake = 0;      // 0..1; held at a standstill it backs the car up
  float steer = 0;      // -1 left .. 1 right (larger values are clamped)
  float handbrake = 0;  // 0, 1, 2 ...: the larger, the harder; 10 and above holds the car still
  float clutch = 0;     // 0 engaged .. 1 disengaged
  bool start_engine = false;
  int target_gear = -1;  // 0 reverse, 1 neutral, 2 first .. 7 sixth; -1 keeps the gear
};

}  // namespace platform
