#pragma once
// Base of every collider. A collider on an object with a Rigidbody, or under one, is part of
// that body; any other collider is static (moving it through its Transform is noticed).
// Enabling and disabling the component or its object adds it to and removes it from the world;
// a trigger that goes away tells its exits at once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace platform {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderRec;
}

// A collider's geometry in its object's local space, before the object's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 center;
  Quat rotation;
  Vec3 size = Vec3::one();  // box: full edge lengths
  float radius = 0.5f;      // sphere, capsule
  float height = 2;         // capsule: end to end
  int axis = 1;             // capsule: 0 X, 1 Y, 2 Z
  const std::vector<Vec3>* vertices = nullptr;
  const std::vector<std::uint32_t>* indices = nullptr;
};

class Collider : public Component {
 public:
  ~Collider() override;

  Vec3 center() const { return center_; }
  void set_center(Vec3 c);
  bool is_trigger() const { return is_trigger_; }
  void set_trigger(bool on);

  // The body this collider belongs to, or null for a static collider.
  Rigidbody* attached_rigidbody() const;
  const std::string& tag() const;
  int layer() const;
  bool compare_tag(std::string_view t) const;

  // Engine bookkeeping: the shapes the world builds for this collider.
  virtual void describe(std::vector<ColliderShape>& out) const = 0;
  detail::ColliderRec* physics_rec() const { return rec_; }
  void set_physics_rec(detail::ColliderRec* r) { rec_ = r; }

  void on_enable() override;
  void on_disable() override;

 protected:
  // Geometry changed: the world rebuilds the shape before its next query or step.
  void shape_changed();

 private:
  Vec3 center_;
  bool is_trigger_ = false;
  detail::ColliderRec* rec_ = nullptr;
};

}  // namespace platform
