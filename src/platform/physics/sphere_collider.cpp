/*
 * Hands the physics code one sphere made of the inherited centre and a radius, and signals a shape
 * change whenever the radius is set.
 */
#include "platform/physics/sphere_collider.hpp"

namespace platform {

void SphereCollider::set_radius(float r) {
  radius_ = r;
  shape_changed();
}

void SphereCollider::describe(std::vector<ColliderShape>& out) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center();
  s.radius = radius_;
  out.push_back(s);
}

}  // namespace platform
