#pragma once
// Follows a car from behind and above, smoothly, after every frame's updates. It moves its own
// object (which carries the camera). `yaw_angle` turns the view around the car and
// `pitch_angle` tilts it (positive up), in degrees; a rig may animate all the values below.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform {

class GameObject;

class VehicleChaseCamera : public Component {
 public:
  Ref<GameObject> target;
  float distance = 4.45f;    // m behind the car
  float height = 1.04f;      // m above the car
  float look_height = 0.9f;  // m above the car's origin, the point looked at
  float yaw_angle = 0;
  float pitch_angle = -1.18f;
  float rotation_damping = 3;  // per second
  float height_damping = 2;    // per second
  float distance_damping = 8;  // per second

  // Puts the camera at its resting place behind the target at once.
  void snap();
  void on_start() override;
  void on_late_update() override;

 private:
  void follow(float dt);
  float yaw_ = 0;
  float y_ = 0;
  float dist_ = 0;
  bool placed_ = false;
};

}  // namespace platform
