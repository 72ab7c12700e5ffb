/*
 * Stores the box's full size and describes it as a single shape placed at the collider's center.
 */
#include "platform/physics/box_collider.hpp"

namespace platform {

void BoxCollider::set_size(Vec3 s) {
  size_ = s;
  shape_changed();
}

void BoxCollider::describe(std::vector<ColliderShape>& out) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center();
  s.size = size_;
  out.push_back(s);
}

}  // namespace platform
