/*
 * Keeps a list of boxes and describes one shape for each, so an empty list gives no shapes.
 */
#include "platform/physics/compound_box_collider.hpp"

namespace platform {

void CompoundBoxCollider::add_box(Vec3 c, Vec3 size, Quat rotation) {
  boxes_.push_back({c, size, rotation});
  shape_changed();
}

void CompoundBoxCollider::set_boxes(std::vector<Box> boxes) {
  boxes_ = std::move(boxes);
  shape_changed();
}

void CompoundBoxCollider::describe(std::vector<ColliderShape>& out) const {
  for (const Box& b : boxes_) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // Box centers are offsets from the collider's center, so set_center shifts them all together.
    s.center = center() + b.center;
    s.size = b.size;
    s.rotation = b.rotation;
    out.push_back(s);
  }
}

}  // namespace platform
