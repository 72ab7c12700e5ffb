#pragma once
#include "platform/physics/collider.hpp"

namespace platform {

// A capsule along one local axis (0 X, 1 Y, 2 Z); `height` runs from end to end.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void set_radius(float r);
  void set_height(float h);
  void set_direction(int axis);
  void describe(std::vector<ColliderShape>& out) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace platform
