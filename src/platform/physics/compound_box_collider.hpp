#pragma once
// Several boxes acting as one collider (a car body, an L-shaped building). Contacts and
// triggers report this one collider whichever box was touched.
#include "platform/physics/collider.hpp"

namespace platform {

class CompoundBoxCollider : public Collider {
 public:
  struct Box {
    Vec3 center;
    Vec3 size = Vec3::one();
    Quat rotation;
  };
  const std::vector<Box>& boxes() const { return boxes_; }
  void add_box(Vec3 center, Vec3 size, Quat rotation = {});
  void set_boxes(std::vector<Box> boxes);
  void describe(std::vector<ColliderShape>& out) const override;

 private:
  std::vector<Box> boxes_;
};

}  // namespace platform
