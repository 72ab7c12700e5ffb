#include "platform/ui/rect_transform.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/screen.hpp"
#include "platform/ui/canvas.hpp"

namespace platform {

Vec2 RectTransform::anchored_position() const {
  Vec3 p = transform().local_position();
  return {p.x, p.y};
}

void RectTransform::set_anchored_position(Vec2 p) {
  Vec3 cur = transform().local_position();
  transform().set_local_position({p.x, p.y, cur.z});
}

float RectTransform::rotation_z() const {
  Vec3 x = transform().local_rotation() * Vec3::right();
  return std::atan2(x.y, x.x) * kRadToDeg;
}

Vec2 RectTransform::scale() const {
  Vec3 s = transform().local_scale();
  return {s.x, s.y};
}

void RectTransform::stretch(float inset) {
  anchor_min = {0, 0};
  anchor_max = {1, 1};
  size_delta = {-2 * inset, -2 * inset};
  set_anchored_position({0, 0});
}

RectTransform* RectTransform::parent_rect() const {
  if (get_component<Canvas>()) return nullptr;
  Transform* p = transform().parent();
  return p ? p->game_object().get_component<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return game_object().get_component_in_parent<Canvas>(); }

namespace {

// A canvas root fills the screen; an element outside any canvas lays out in screen pixels.
Rect root_space_rect(const RectTransform& rt) {
  if (Canvas* c = rt.get_component<Canvas>()) {
    Vec2 size = c->size();
    return {{-rt.pivot.x * size.x, -rt.pivot.y * size.y}, {(1 - rt.pivot.x) * size.x, (1 - rt.pivot.y) * size.y}};
  }
  return {{0, 0}, {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
}

}  // namespace

Rect RectTransform::rect() const {
  if (get_component<Canvas>()) return root_space_rect(*this);
  RectTransform* parent = parent_rect();
  Rect p = parent ? parent->rect() : root_space_rect(*this);
  Vec2 ps = p.size();
  Vec2 amin{p.min.x + anchor_min.x * ps.x, p.min.y + anchor_min.y * ps.y};
  Vec2 amax{p.min.x + anchor_max.x * ps.x, p.min.y + anchor_max.y * ps.y};
  Vec2 size = (amax - amin) + size_delta;
  return {{-pivot.x * size.x, -pivot.y * size.y}, {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}};
}

Affine2 RectTransform::local_to_parent() const {
  if (Canvas* c = get_component<Canvas>()) {
    Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    float s = c->scale_factor();
    return Affine2::translate({pivot.x * screen.x, pivot.y * screen.y}) * Affine2::scale({s, s});
  }
  RectTransform* parent = parent_rect();
  Rect p = parent ? parent->rect() : root_space_rect(*this);
  Vec2 ps = p.size();
  Vec2 amin{p.min.x + anchor_min.x * ps.x, p.min.y + anchor_min.y * ps.y};
  Vec2 amax{p.min.x + anchor_max.x * ps.x, p.min.y + anchor_max.y * ps.y};
  Vec2 pivot_point{lerp(amin.x, amax.x, pivot.x), lerp(amin.y, amax.y, pivot.y)};
  pivot_point += anchored_position();
  return Affine2::translate(pivot_point) * Affine2::rotate(rotation_z()) * Affine2::scale(scale());
}

Affine2 RectTransform::local_to_screen() const {
  Affine2 m = local_to_parent();
  for (RectTransform* p = parent_rect(); p; p = p->parent_rect()) m = p->local_to_parent() * m;
  return m;
}

std::array<Vec2, 4> RectTransform::screen_corners() const {
  Affine2 m = local_to_screen();
  Rect r = rect();
  return {m.apply(r.min), m.apply({r.max.x, r.min.y}), m.apply(r.max), m.apply({r.min.x, r.max.y})};
}

Rect RectTransform::screen_rect() const {
  auto c = screen_corners();
  Rect out{c[0], c[0]};
  for (Vec2 p : c) {
    out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
    out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
  }
  return out;
}

Rect RectTransform::canvas_rect() const {
  Rect r = screen_rect();
  Canvas* c = canvas();
  float s = c ? c->scale_factor() : 1.0f;
  return {r.min / s, r.max / s};
}

Vec2 RectTransform::screen_center() const { return local_to_screen().apply(rect().center()); }

bool RectTransform::screen_to_local(Vec2 screen_point, Vec2& local) const {
  Affine2 m = local_to_screen();
  if (!m.invertible()) return false;
  local = m.inverse().apply(screen_point);
  return true;
}

bool RectTransform::contains_screen_point(Vec2 screen_point) const {
  Vec2 local;
  return has_area() && screen_to_local(screen_point, local) && rect().contains(local);
}

bool RectTransform::has_area() const { return !rect().empty() && local_to_screen().invertible(); }

}  // namespace platform
