/*
 * Pairs a mesh with a list of materials and a matching list of flags that tell which materials
 * belong to this renderer alone. The shared setters clear the flags, and the owning getters copy a
 * material on first access and set its flag. Both lists must stay equal in length, since one index
 * serves both.
 */
#include "platform/render/mesh_renderer.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/live_list.hpp"

namespace platform {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh_(std::move(mesh)) {
  if (material) set_shared_material(std::move(material));
}

std::shared_ptr<Material> MeshRenderer::shared_material() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void MeshRenderer::set_shared_material(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    owned_[0] = false;
  }
}

void MeshRenderer::set_shared_materials(std::vector<std::shared_ptr<Material>> m) {
  materials_ = std::move(m);
  owned_.assign(materials_.size(), false);
}

// `i` must be below the material count. An empty slot stays null, and a slot already owned returns
// the same copy each time.
std::shared_ptr<Material> MeshRenderer::own(std::size_t i) {
  if (!materials_[i]) return nullptr;
  if (!owned_[i]) {
    materials_[i] = std::make_shared<Material>(*materials_[i]);
    owned_[i] = true;
  }
  return materials_[i];
}

std::shared_ptr<Material> MeshRenderer::material() { return materials_.empty() ? nullptr : own(0); }

std::vector<std::shared_ptr<Material>> MeshRenderer::materials() {
  for (std::size_t i = 0; i < materials_.size(); ++i) own(i);
  return materials_;
}

void MeshRenderer::set_material(std::shared_ptr<Material> m) {
  set_shared_material(std::move(m));
  // Must follow the shared setter, which makes sure slot 0 exists and clears its flag.
  owned_[0] = true;
}

int MeshRenderer::layer() const { return game_object().layer(); }

Bounds MeshRenderer::world_bounds() const {
  if (!mesh_) return {transform().position(), {}};
  const Mat4& m = transform().local_to_world();
  const Bounds& b = mesh_->bounds();
  Vec3 c = m.transform_point(b.center);
  // Each world axis extent is the sum of the box's axes projected on it.
  Vec3 e;
  for (int row = 0; row < 3; ++row) {
    // Absolute values keep a turned axis from shrinking the box: half sizes (1, 2, 3) turned 90
    // degrees about Y give (3, 2, 1).
    float v = std::fabs(m.at(row, 0)) * b.extents.x + std::fabs(m.at(row, 1)) * b.extents.y +
              std::fabs(m.at(row, 2)) * b.extents.z;
    (row == 0 ? e.x : row == 1 ? e.y : e.z) = v;
  }
  return {c, e};
}

const std::vector<MeshRenderer*>& MeshRenderer::live() { return LiveList<MeshRenderer>::items(); }
void MeshRenderer::on_enable() { LiveList<MeshRenderer>::add(this); }
void MeshRenderer::on_disable() { LiveList<MeshRenderer>::remove(this); }

}  // namespace platform
