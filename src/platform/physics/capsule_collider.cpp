/*
 * Keeps a capsule's measures and describes them as one shape; each setter reports the shape as
 * changed.
 */
#include "platform/physics/capsule_collider.hpp"

#include <algorithm>

namespace platform {

void CapsuleCollider::set_radius(float r) {
  radius_ = r;
  shape_changed();
}

void CapsuleCollider::set_height(float h) {
  height_ = h;
  shape_changed();
}

void CapsuleCollider::set_direction(int axis) {
  // An axis out of range takes the nearest valid one: 5 becomes 2, -1 becomes 0.
  direction_ = std::clamp(axis, 0, 2);
  shape_changed();
}

void CapsuleCollider::describe(std::vector<ColliderShape>& out) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center();
  s.radius = radius_;
  s.height = height_;
  s.axis = direction_;
  out.push_back(s);
}

}  // namespace platform
