/*
 * Owns the mesh arrays and describes them as one shape.
 */
#include "platform/physics/mesh_collider.hpp"

namespace platform {

void MeshCollider::set_mesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  shape_changed();
}

void MeshCollider::describe(std::vector<ColliderShape>& out) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  s.center = center();
  // The shape borrows both arrays by pointer, so it must not be used after this collider is gone.
  s.vertices = &vertices_;
  s.indices = &indices_;
  out.push_back(s);
}

}  // namespace platform
