#pragma once
// A triangle mesh for static geometry (ground, roads, ramps). On a kinematic body it moves
// with the body; a moving dynamic body cannot use one (it is left out, with a log line).
#include <cstdint>

#include "platform/physics/collider.hpp"

namespace platform {

class MeshCollider : public Collider {
 public:
  // Triangles as index triples into `vertices`, in the object's local space.
  void set_mesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  void describe(std::vector<ColliderShape>& out) const override;

 private:
  std::vector<Vec3> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace platform
