#pragma once
// A UI drag area that turns a `PeloCameraOrbit`: a drag moves the target yaw and pitch one degree
// per pixel (`m_x_y`, not clamped), and every frame the orbit's angles move toward it by frame
// time × `Speed`. Every pixel counts, from the first one.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/pointer_handlers.hpp"

namespace cameras {

class PeloCameraOrbit;

class SmoothRotator : public platform::Component, public platform::DragHandler {
 public:
  platform::Ref<PeloCameraOrbit> camScript;
  platform::Vec2 m_x_y;
  float Speed = 10;

  void on_drag(const platform::PointerEvent& e) override;
  bool uses_drag_threshold() const override { return false; }
  void on_update() override;
};

}  // namespace cameras
