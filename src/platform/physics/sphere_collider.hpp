/*
 * A ball-shaped collider that stores just its radius and takes its centre from Collider.
 */
#pragma once
#include "platform/physics/collider.hpp"

namespace platform {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void set_radius(float r);
  void describe(std::vector<ColliderShape>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace platform
