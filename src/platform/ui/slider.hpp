#pragma once
// A value between min and max picked by dragging along the control, or set by code. The value
// is always kept in range (and whole when whole_numbers is on). Pressing and dragging move it
// to the finger; a focused slider also steps with left and right. The fill rectangle grows to
// the value and the handle sits at it.
#include "platform/core/object.hpp"
#include "platform/ui/listeners.hpp"
#include "platform/ui/selectable.hpp"

namespace platform {

class RectTransform;

class Slider : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  // Stretched from the start to the value along the direction, inside its parent.
  Ref<RectTransform> fill_rect;
  // Placed at the value inside its parent; its parent is the area a finger drags along.
  Ref<RectTransform> handle_rect;
  // Fired with the new value whenever it changes, by a finger or by set_value.
  Listeners<float> on_value_changed;

  float min_value() const { return min_; }
  float max_value() const { return max_; }
  bool whole_numbers() const { return whole_; }
  void set_min_value(float v);
  void set_max_value(float v);
  void set_whole_numbers(bool on);

  float value() const { return value_; }
  void set_value(float v);
  void set_value_without_notify(float v);
  float normalized_value() const;
  void set_normalized_value(float t);

  void on_pointer_down(const PointerEvent& e) override;
  void on_drag(const PointerEvent& e) override;
  bool uses_drag_threshold() const override { return false; }
  bool on_move_horizontal(int dir) override;
  void on_start() override;

 private:
  void apply(float v, bool notify);
  float clamp_value(float v) const;
  void update_visuals();
  void follow_finger(Vec2 screen_point);
  float min_ = 0;
  float max_ = 1;
  bool whole_ = false;
  float value_ = 0;
};

}  // namespace platform
