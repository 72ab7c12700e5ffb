#pragma once
// An orbit camera around `Target`: yaw and pitch (`x_y`, degrees) put the camera `Distance`
// metres from the target, looking at it, with the pitch kept within its limits. Its
// `SmoothRotator` turns it smoothly with a finger.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace cameras {

class SmoothRotator;

class PeloCameraOrbit : public platform::Component {
 public:
  platform::Ref<platform::GameObject> Target;
  float Distance = 6;
  float yMinLimit = -20;
  float yMaxLimit = 80;
  platform::Vec2 x_y;  // x yaw, y pitch
  platform::Ref<SmoothRotator> SR;

  // Brings an angle beyond a full turn back by one turn, then clamps it to min...max.
  static float ClampAngle(float angle, float min, float max);

  void on_start() override;
  void on_late_update() override;
};

}  // namespace cameras
