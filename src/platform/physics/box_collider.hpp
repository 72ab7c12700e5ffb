/*
 * A collider made of one box, with unit edges until a size is set.
 */
#pragma once
#include "platform/physics/collider.hpp"

namespace platform {

class BoxCollider : public Collider {
 public:
  Vec3 size() const { return size_; }
  void set_size(Vec3 s);
  void describe(std::vector<ColliderShape>& out) const override;

 private:
  Vec3 size_ = Vec3::one();
};

}  // namespace platform
