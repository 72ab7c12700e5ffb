/*
 * Keeps a value within its bounds and shows it through the anchors of the fill and the handle.
 * Every change of value goes through apply, which clamps, stores, updates the visuals and then
 * notifies. Pointer input arrives as a position from 0 to 1 along the drag area, key input as a
 * step added to the value.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform {

namespace {

bool horizontal(Slider::Direction d) {
  return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft;
}
bool reversed(Slider::Direction d) {
  return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
float& axis(Vec2& v, bool x) { return x ? v.x : v.y; }

}  // namespace

void Slider::set_min_value(float v) {
  // Applying the old value again moves it into the new range: at 0.2, a new minimum of 0.5 makes
  // it 0.5 and notifies.
  min_ = v;
  apply(value_, true);
}

void Slider::set_max_value(float v) {
  max_ = v;
  apply(value_, true);
}

void Slider::set_whole_numbers(bool on) {
  whole_ = on;
  apply(value_, true);
}

void Slider::set_value(float v) { apply(v, true); }
void Slider::set_value_without_notify(float v) { apply(v, false); }

float Slider::normalized_value() const {
  // Equal bounds would divide by zero.
  if (max_ == min_) return 0;
  return clamp01((value_ - min_) / (max_ - min_));
}

void Slider::set_normalized_value(float t) { set_value(lerp(min_, max_, clamp01(t))); }

float Slider::clamp_value(float v) const {
  // The bounds may be the wrong way round, for instance between two setter calls, and std::clamp
  // needs them in order. NaN would pass through the clamp, so it becomes the lower bound first.
  float lo = std::min(min_, max_);
  float hi = std::max(min_, max_);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return whole_ ? std::round(v) : v;
}

void Slider::apply(float v, bool notify) {
  float nv = clamp_value(v);
  bool changed = nv != value_;
  value_ = nv;
  // Done even when the value is unchanged, because a new bound moves its normalized position.
  // Listeners run last and so see the finished state.
  update_visuals();
  if (changed && notify) on_value_changed.invoke(value_);
}

// At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed; the handle's two anchors meet at
// 0.3 or 0.7.
void Slider::update_visuals() {
  bool x = horizontal(direction);
  float t = normalized_value();
  if (RectTransform* fill = fill_rect.get()) {
    fill->anchor_min = {0, 0};
    fill->anchor_max = {1, 1};
    if (reversed(direction)) {
      axis(fill->anchor_min, x) = 1 - t;
    } else {
      axis(fill->anchor_max, x) = t;
    }
  }
  if (RectTransform* handle = handle_rect.get()) {
    handle->anchor_min = {0, 0};
    handle->anchor_max = {1, 1};
    float at = reversed(direction) ? 1 - t : t;
    axis(handle->anchor_min, x) = at;
    axis(handle->anchor_max, x) = at;
  }
}

void Slider::follow_finger(Vec2 screen_point) {
  RectTransform* area = nullptr;
  if (RectTransform* h = handle_rect.get()) area = h->parent_rect();
  if (!area) {
    if (RectTransform* f = fill_rect.get()) area = f->parent_rect();
  }
  if (!area) area = get_component<RectTransform>();
  if (!area) return;
  Vec2 local;
  if (!area->screen_to_local(screen_point, local)) return;
  Rect r = area->rect();
  bool x = horizontal(direction);
  float extent = x ? r.width() : r.height();
  if (extent <= 0) return;
  // Local coordinates start at the pivot, so the near edge is subtracted: in an area from -100 to
  // 100, a finger at 50 gives 150 / 200 = 0.75.
  float t = ((x ? local.x : local.y) - (x ? r.min.x : r.min.y)) / extent;
  set_normalized_value(reversed(direction) ? 1 - t : t);
}

void Slider::on_pointer_down(const PointerEvent& e) {
  Selectable::on_pointer_down(e);
  if (is_interactable()) follow_finger(e.position);
}

void Slider::on_drag(const PointerEvent& e) {
  if (is_interactable()) follow_finger(e.position);
}

bool Slider::on_move_horizontal(int dir) {
  // False leaves the move to focus navigation. A usable horizontal slider returns true even at the
  // end of its range, so focus stays on it.
  if (!horizontal(direction) || !is_interactable()) return false;
  float step = whole_ ? 1.0f : (max_ - min_) * 0.1f;
  float sign = reversed(direction) ? -1.0f : 1.0f;
  set_value(value_ + step * static_cast<float>(dir) * sign);
  return true;
}

void Slider::on_start() { update_visuals(); }

}  // namespace platform
