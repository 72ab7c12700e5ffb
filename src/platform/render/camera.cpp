/*
 * Keeps a camera's lens and viewport settings within usable ranges and turns them into matrices,
 * pixel rectangles and screen positions. Enabled cameras register themselves in a live list, which
 * main searches. Components can attach callbacks to run before and after rendering.
 */
#include "platform/render/camera.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/screen.hpp"
#include "platform/render/live_list.hpp"
#include "platform/render/render_texture.hpp"

namespace platform {

void Camera::set_field_of_view(float deg) { fov_ = std::clamp(deg, 1.0f, 179.0f); }

// Near stays positive and below far: with far at 3, setting near to 5 moves far to 5.01.
void Camera::set_near_clip_plane(float n) {
  near_ = std::max(n, 0.001f);
  if (far_ <= near_) far_ = near_ + 0.01f;
}

void Camera::set_far_clip_plane(float f) { far_ = std::max(f, near_ + 0.01f); }

void Camera::set_rect(Rect r) {
  rect_.min = {clamp01(r.min.x), clamp01(r.min.y)};
  rect_.max = {std::clamp(r.max.x, rect_.min.x, 1.0f), std::clamp(r.max.y, rect_.min.y, 1.0f)};
}

void Camera::add_render_callbacks(Component& owner, Callback before, Callback after) {
  callbacks_.push_back({Ref<Component>(&owner), std::move(before), std::move(after)});
}

void Camera::run_before_render() {
  // Entries whose owner is gone are removed first, so the loop below can use the owner without
  // checking it.
  callbacks_.erase(
      std::remove_if(callbacks_.begin(), callbacks_.end(), [](const CallbackEntry& e) { return !e.owner; }),
      callbacks_.end());
  for (auto& e : callbacks_) {
    if (e.before && e.owner->is_active_and_enabled()) e.before(*this);
  }
}

void Camera::run_after_render() {
  for (auto& e : callbacks_) {
    // The owner is checked again here, since it may have gone after run_before_render cleaned the
    // list.
    if (e.after && e.owner && e.owner->is_active_and_enabled()) e.after(*this);
  }
}

Mat4 Camera::view_matrix() const { return Mat4::view(transform().position(), transform().rotation()); }

Mat4 Camera::projection_matrix(float aspect) const {
  // A zero, tiny or negative aspect, as from an empty target, falls back to 1.
  aspect = aspect > 1e-4f ? aspect : 1.0f;
  if (orthographic_) {
    return Mat4::orthographic(-ortho_size_ * aspect, ortho_size_ * aspect, -ortho_size_, ortho_size_, near_, far_);
  }
  return Mat4::perspective(fov_, aspect, near_, far_);
}

// Edges are rounded rather than sizes, so neighbouring viewports meet without a gap: at width 101,
// an edge at 0.5 lands on 51 for both.
Rect Camera::pixel_rect(int target_width, int target_height) const {
  auto w = static_cast<float>(target_width), h = static_cast<float>(target_height);
  return {{std::round(rect_.min.x * w), std::round(rect_.min.y * h)},
          {std::round(rect_.max.x * w), std::round(rect_.max.y * h)}};
}

void Camera::target_size(int& w, int& h) const {
  if (target_) {
    w = target_->width();
    h = target_->height();
  } else {
    w = Screen::width();
    h = Screen::height();
  }
}

Vec3 Camera::world_to_screen_point(Vec3 world) const {
  int tw = 0, th = 0;
  target_size(tw, th);
  Rect px = pixel_rect(tw, th);
  Mat4 view = view_matrix();
  Vec3 v = view.transform_point(world);
  Mat4 proj = projection_matrix(px.height() > 0 ? px.width() / px.height() : 1.0f);
  Vec3 ndc = proj.transform_point(v);
  // Maps -1..1 onto the viewport, so 0 lands in its middle. The third component is the negated
  // view-space z, not the projected depth.
  return {px.min.x + (ndc.x * 0.5f + 0.5f) * px.width(), px.min.y + (ndc.y * 0.5f + 0.5f) * px.height(), -v.z};
}

const std::vector<Camera*>& Camera::live() { return LiveList<Camera>::items(); }

// With several tagged cameras the first in the live list wins; null means no enabled camera has
// the tag.
Camera* Camera::main() {
  for (Camera* c : live()) {
    if (c->game_object().compare_tag("MainCamera")) return c;
  }
  return nullptr;
}

void Camera::on_enable() { LiveList<Camera>::add(this); }
void Camera::on_disable() { LiveList<Camera>::remove(this); }

}  // namespace platform
