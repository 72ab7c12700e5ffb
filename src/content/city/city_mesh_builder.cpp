#include "content/city/city_mesh_builder.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace content {

using platform::Color;
using platform::Mat4;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;

namespace {

// Unit pieces, shared by every part that scales them.
const std::shared_ptr<const platform::Mesh>& unit_box() {
  static const std::shared_ptr<const platform::Mesh> m = platform::Mesh::box(Vec3::one());
  return m;
}
const std::shared_ptr<const platform::Mesh>& unit_plane() {
  static const std::shared_ptr<const platform::Mesh> m = platform::Mesh::plane(1, 1, 1);
  return m;
}
const std::shared_ptr<const platform::Mesh>& unit_quad() {
  static const std::shared_ptr<const platform::Mesh> m = platform::Mesh::quad(1, 1);
  return m;
}
const std::shared_ptr<const platform::Mesh>& unit_cylinder() {
  static const std::shared_ptr<const platform::Mesh> m = platform::Mesh::cylinder(0.5f, 1, 8);
  return m;
}
const std::shared_ptr<const platform::Mesh>& unit_ball() {
  static const std::shared_ptr<const platform::Mesh> m = platform::Mesh::sphere(0.5f, 7, 5);
  return m;
}

Quat yaw_rotation(float yaw) { return Quat::euler(0, yaw, 0); }

}  // namespace

CityMeshBuilder::CityMeshBuilder(float origin, float chunk_size, bool layered)
    : origin_(origin), chunk_size_(chunk_size), layered_(layered) {}

void CityMeshBuilder::add(Vec3 at, const std::shared_ptr<const platform::Mesh>& mesh, const Mat4& transform,
                          Color colour, Surface surface) {
  const int cx = static_cast<int>(std::floor((at.x - origin_) / chunk_size_));
  const int cz = static_cast<int>(std::floor((at.z - origin_) / chunk_size_));
  parts_[{cx, cz}][static_cast<int>(surface)].push_back({mesh, transform, colour});
}

void CityMeshBuilder::box(Vec3 centre, Vec3 size, float yaw, Color colour, Surface surface) {
  add(centre, unit_box(), Mat4::trs(centre, yaw_rotation(yaw), size), colour, surface);
}

void CityMeshBuilder::ground_quad(Vec3 centre, Vec2 size, float yaw, Color colour) {
  add(centre, unit_plane(), Mat4::trs(centre, yaw_rotation(yaw), {size.x, 1, size.y}), colour, Surface::Matte);
}

void CityMeshBuilder::wall_quad(Vec3 centre, Vec2 size, float facing_yaw, Color colour, Surface surface) {
  // The unit quad faces -Z; turned half round more it faces along `facing_yaw`.
  add(centre, unit_quad(), Mat4::trs(centre, yaw_rotation(facing_yaw + 180), {size.x, size.y, 1}), colour, surface);
}

void CityMeshBuilder::cylinder(Vec3 base, float radius, float height, Color colour) {
  const Vec3 centre = base + Vec3{0, height * 0.5f, 0};
  add(centre, unit_cylinder(), Mat4::trs(centre, Quat::identity(), {radius * 2, height, radius * 2}), colour,
      Surface::Matte);
}

void CityMeshBuilder::ball(Vec3 centre, Vec3 size, Color colour) {
  add(centre, unit_ball(), Mat4::trs(centre, Quat::identity(), size), colour, Surface::Matte);
}

std::size_t CityMeshBuilder::piece_count() const {
  std::size_t n = 0;
  for (const auto& [chunk, surfaces] : parts_) n += surfaces[0].size() + surfaces[1].size();
  return n;
}

std::vector<platform::GameObject*> CityMeshBuilder::build(platform::Transform& parent, int layer,
                                                          const std::string& name,
                                                          const std::shared_ptr<platform::Material>& matte,
                                                          const std::shared_ptr<platform::Material>& glass) {
  std::vector<platform::GameObject*> out;
  for (const auto& [chunk, surfaces] : parts_) {
    const std::vector<platform::Mesh::Part>& panes = surfaces[static_cast<int>(Surface::Glass)];
    std::vector<platform::Mesh::Part> matte_parts = surfaces[static_cast<int>(Surface::Matte)];
    // Layers laid later lie on top of earlier ones (markings on the road, paths on the grass):
    // drawn first, they hide what lies under them from the depth test before it is shaded.
    if (layered_) std::reverse(matte_parts.begin(), matte_parts.end());
    // Window panes stand just in front of their walls: drawn first, they spare the shading of
    // the wall behind them.
    std::vector<platform::Mesh::Part> all = panes;
    all.insert(all.end(), matte_parts.begin(), matte_parts.end());
    std::shared_ptr<platform::Mesh> mesh = platform::Mesh::combine(all);
    std::uint32_t pane_indices = 0;
    for (const platform::Mesh::Part& p : panes) pane_indices += static_cast<std::uint32_t>(p.mesh->indices().size());
    const auto total = static_cast<std::uint32_t>(mesh->indices().size());
    std::vector<std::shared_ptr<platform::Material>> materials;
    std::vector<platform::Mesh::SubMesh> subs;
    if (pane_indices > 0) {
      subs.push_back({0, pane_indices});
      materials.push_back(glass);
    }
    if (total > pane_indices) {
      subs.push_back({pane_indices, total - pane_indices});
      materials.push_back(matte);
    }
    mesh->set_sub_meshes(std::move(subs));

    platform::GameObject& object =
        platform::create_object(name + "_" + std::to_string(chunk.first) + "_" + std::to_string(chunk.second), &parent);
    object.set_layer(layer);
    object.add_component<platform::MeshRenderer>(mesh, matte).set_shared_materials(std::move(materials));
    out.push_back(&object);
  }
  return out;
}

}  // namespace content
