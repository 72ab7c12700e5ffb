#pragma once
// An orbit camera that follows the finger recorded by `SmoothTouchRotate` while that finger is
// down on its touch area: the finger turns yaw and pitch, the camera keeps `distanceMax` (plus
// half a metre) from the target, pulls in before anything on `layerMask` between it and the
// target, keeps off the floor, and eases toward its place. Without the finger it stays where it
// is. The mouse wheel changes the orbit radius within `wheelMin`...`wheelMax`; the camera then
// eases to the new radius even without a finger.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/layer_mask.hpp"

namespace cameras {

class ZoomCamera : public platform::Component {
 public:
  platform::Ref<platform::GameObject> target;
  float distance = 5;  // m, the current distance
  float xSpeed = 250;
  float ySpeed = 120;
  float yMinLimit = -20;
  float yMaxLimit = 80;
  float distanceMax = 5;  // m, the orbit radius
  float x = 0;            // yaw, degrees
  float y = 0;            // pitch, degrees
  float zoom = 0;
  platform::LayerMask layerMask = platform::kAllLayers;
  float wheelStep = 0.5f;  // m of radius per wheel notch
  float wheelMin = 2.5f;
  float wheelMax = 9;

  static float ClampAngle(float angle, float min, float max);
  // Takes the camera's current rotation as the orbit's angles and the current distance as its radius.
  void Fixed();

  void on_start() override;
  void on_late_update() override;

 private:
  bool settling_ = false;  // easing to a radius the wheel asked for
};

}  // namespace cameras
