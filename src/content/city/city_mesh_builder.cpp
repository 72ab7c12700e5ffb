#include "content/city/city_mesh_builder.hpp"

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
  parts_[{{cx, cz}, surface}].push_back({mesh, transform, colour});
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
  for (const auto& [key, parts] : parts_) n += parts.size();
  return n;
}

std::vector<platform::GameObject*> CityMeshBuilder::build(platform::Transform& parent, int layer,
                                                          const std::string& name,
                                                          const std::shared_ptr<platform::Material>& matte,
                                                          const std::shared_ptr<platform::Material>& glass) {
  std::vector<platform::GameObject*> out;
  for (const auto& [key, parts] : parts_) {
    const auto& [chunk, surface] = key;
    std::string label = name + "_" + std::to_string(chunk.first) + "_" + std::to_string(chunk.second);
    if (surface == Surface::Glass) label += "_Glass";
    platform::GameObject& object = platform::create_object(label, &parent);
    object.set_layer(layer);
    // Layers laid later lie on top of earlier ones (markings on the road, paths on the grass):
    // drawn first, they hide what lies under them from the depth test before it is shaded.
    const auto mesh =
        layered_ ? platform::Mesh::combine({parts.rbegin(), parts.rend()}) : platform::Mesh::combine(parts);
    object.add_component<platform::MeshRenderer>(mesh, surface == Surface::Glass ? glass : matte);
    out.push_back(&object);
  }
  return out;
}

}  // namespace content
