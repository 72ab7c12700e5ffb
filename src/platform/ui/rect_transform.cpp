/*
 * Computes each element's rectangle and its transforms to the parent and the screen, and answers
 * position and hit queries from them. The results are cached: each query goes through layout(),
 * which first brings the parent up to date and recomputes only when an input differs. A rectangle
 * is in local space with the pivot at the origin; position, rotation and scale live in the
 * Transform.
 */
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
  // The depth is read back and kept, as only x and y belong to the layout.
  Vec3 cur = transform().local_position();
  transform().set_local_position({p.x, p.y, cur.z});
}

float RectTransform::rotation_z() const {
  // Turns the x axis by the rotation and measures its angle, giving degrees from -180 to 180.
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
  // The size is added to the anchored span: in a parent 800 wide, an inset of 10 gives 780, which
  // with the pivot at 0.5 leaves 10 on each side.
  size_delta = {-2 * inset, -2 * inset};
  set_anchored_position({0, 0});
}

RectTransform* RectTransform::parent_rect() const { return layout().parent; }

Canvas* RectTransform::canvas() const { return game_object().get_component_in_parent<Canvas>(); }

// Gathers what the layout depends on. A value used in layout() but left out here would leave old
// rectangles in place when it changes.
RectTransform::LayoutInputs RectTransform::current_inputs(const Layout& l) const {
  LayoutInputs in;
  in.anchor_min = anchor_min;
  in.anchor_max = anchor_max;
  in.pivot = pivot;
  in.size_delta = size_delta;
  in.transform_version = transform().version();
  // Calling the parent's layout() refreshes it first, and its serial changes with each recompute,
  // so a change high in the tree reaches descendants when they are next asked.
  in.parent_serial = l.parent ? l.parent->layout().serial : 0;
  in.screen_w = Screen::width();
  in.screen_h = Screen::height();
  if (const Canvas* c = l.own_canvas) {
    in.scale_mode = static_cast<int>(c->scale_mode);
    in.reference_resolution = c->reference_resolution;
    in.match = c->match_width_or_height;
    in.constant_scale = c->constant_scale_factor;
  }
  return in;
}

const RectTransform::Layout& RectTransform::layout() const {
  Layout& l = layout_;
  const bool tree_changed = l.tree_version != GameObject::tree_version();
  if (tree_changed) {
    l.own_canvas = get_component<Canvas>();
    Transform* p = transform().parent();
    // Only the direct parent is considered, and a canvas has none: it starts its own chain of
    // transforms.
    l.parent = l.own_canvas || !p ? nullptr : p->game_object().get_component<RectTransform>();
    l.tree_version = GameObject::tree_version();
  }
  LayoutInputs in = current_inputs(l);
  if (!tree_changed && in == l.inputs) return l;
  l.inputs = in;
  ++l.serial;

  const Vec2 screen{static_cast<float>(in.screen_w), static_cast<float>(in.screen_h)};
  if (const Canvas* c = l.own_canvas) {
    // A canvas root fills the screen.
    const Vec2 size = c->size();
    // Example: a canvas size of 800 by 600 at scale 2 on a 1600 by 1200 screen, pivot 0.5. The
    // rectangle runs from -400 to 400 in x, and its left edge lands at 800 - 2 * 400 = 0.
    const float s = c->scale_factor();
    l.rect = {{-pivot.x * size.x, -pivot.y * size.y}, {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}};
    l.to_parent = Affine2::translate({pivot.x * screen.x, pivot.y * screen.y}) * Affine2::scale({s, s});
    l.to_screen = l.to_parent;
    return l;
  }
  const Layout* parent = l.parent ? &l.parent->layout() : nullptr;
  // An element outside any canvas lays out in screen pixels.
  const Rect p = parent ? parent->rect : Rect{{0, 0}, screen};
  const Vec2 ps = p.size();
  const Vec2 amin{p.min.x + anchor_min.x * ps.x, p.min.y + anchor_min.y * ps.y};
  const Vec2 amax{p.min.x + anchor_max.x * ps.x, p.min.y + anchor_max.y * ps.y};
  // With a parent from -400 to 400 and x anchors 0.25 and 0.75, the anchors lie at -200 and 200; a
  // size_delta of 20 makes the width 420. Equal anchors leave size_delta as the whole size.
  const Vec2 size = (amax - amin) + size_delta;
  l.rect = {{-pivot.x * size.x, -pivot.y * size.y}, {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}};
  Vec2 pivot_point{lerp(amin.x, amax.x, pivot.x), lerp(amin.y, amax.y, pivot.y)};
  pivot_point += anchored_position();
  // Read right to left: a local point is scaled, then rotated about the pivot, then moved to the
  // pivot's place in the parent.
  l.to_parent = Affine2::translate(pivot_point) * Affine2::rotate(rotation_z()) * Affine2::scale(scale());
  l.to_screen = parent ? parent->to_screen * l.to_parent : l.to_parent;
  return l;
}

Rect RectTransform::rect() const { return layout().rect; }

Affine2 RectTransform::local_to_parent() const { return layout().to_parent; }

Affine2 RectTransform::local_to_screen() const { return layout().to_screen; }

std::array<Vec2, 4> RectTransform::screen_corners() const {
  const Layout& l = layout();
  const Affine2& m = l.to_screen;
  const Rect& r = l.rect;
  return {m.apply(r.min), m.apply({r.max.x, r.min.y}), m.apply(r.max), m.apply({r.min.x, r.max.y})};
}

// The upright box around the four corners, so for a rotated element it is larger than the element:
// a 100 by 100 square turned by 45 degrees gives about 141 by 141.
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
  // Screen pixels divided by the canvas scale, so positions count from the screen's corner and not
  // from the pivot as in rect().
  return {r.min / s, r.max / s};
}

Vec2 RectTransform::screen_center() const {
  const Layout& l = layout();
  return l.to_screen.apply(l.rect.center());
}

bool RectTransform::screen_to_local(Vec2 screen_point, Vec2& local) const {
  const Affine2& m = layout().to_screen;
  // A scale of zero has no inverse; `local` is then left as it was.
  if (!m.invertible()) return false;
  local = m.inverse().apply(screen_point);
  return true;
}

bool RectTransform::contains_screen_point(Vec2 screen_point) const {
  const Layout& l = layout();
  // An empty rectangle is refused first because Rect::contains counts the edges, so a zero-sized
  // one would still hold a point.
  if (l.rect.empty() || !l.to_screen.invertible()) return false;
  // The point is taken into local space, so the test follows the element's rotation and scale, not
  // its bounding box.
  return l.rect.contains(l.to_screen.inverse().apply(screen_point));
}

bool RectTransform::has_area() const {
  const Layout& l = layout();
  return !l.rect.empty() && l.to_screen.invertible();
}

}  // namespace platform
