/*
 * Turns requests for boxes, quads, cylinders and balls into scaled copies of a few unit meshes,
 * filed by ground chunk and surface. build() then bakes the lists of a chunk into one combined
 * mesh under its own game object. Sub-meshes and clusters in that mesh are plain index ranges, so
 * the order of the pieces must be settled before the ranges are counted and must not change
 * afterwards. Pieces have to be added before build(), which leaves the lists untouched: a second
 * call would create a second set of objects.
 */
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
  // Made on first use and kept from then on; each piece holds only a pointer to it. With sides of
  // 1, the scale in a piece's transform is its size in metres.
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
  // Radius 0.5 gives a diameter of 1, which is why cylinder() scales by twice the radius.
  static const std::shared_ptr<const platform::Mesh> m = platform::Mesh::cylinder(0.5f, 1, 8);
  return m;
}
const std::shared_ptr<const platform::Mesh>& unit_ball() {
  static const std::shared_ptr<const platform::Mesh> m = platform::Mesh::sphere(0.5f, 7, 5);
  return m;
}

Quat yaw_rotation(float yaw) { return Quat::euler(0, yaw, 0); }

platform::Bounds world_bounds(const platform::Mesh::Part& part) {
  const platform::Bounds& b = part.mesh->bounds();
  const Mat4& m = part.transform;
  const Vec3 c = m.transform_point(b.center);
  const float e[3] = {b.extents.x, b.extents.y, b.extents.z};
  float half[3] = {0, 0, 0};
  for (int row = 0; row < 3; ++row) {
    // Adding absolute values gives the upright box that encloses the turned one. Half sizes 5 and
    // 2 along X and Z become 2 and 5 after a quarter turn, and about 4.95 each at 45 degrees.
    for (int col = 0; col < 3; ++col) half[row] += std::fabs(m.at(row, col)) * e[col];
  }
  return {c, {half[0], half[1], half[2]}};
}

platform::Bounds merged(const platform::Bounds& a, const platform::Bounds& b) {
  const Vec3 lo{std::min(a.min().x, b.min().x), std::min(a.min().y, b.min().y), std::min(a.min().z, b.min().z)};
  const Vec3 hi{std::max(a.max().x, b.max().x), std::max(a.max().y, b.max().y), std::max(a.max().z, b.max().z)};
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// A piece belongs to the one cell that holds its centre, even if it reaches into others; the
// cluster's bounds cover the overhang. floor keeps negative positions apart: x = -10 falls in cell
// -1, where a bare cast would put it in cell 0 with x = 10.
std::pair<int, int> cell_of(const platform::Mesh::Part& part) {
  const Vec3 at = part.transform.transform_point({0, 0, 0});
  return {static_cast<int>(std::floor(at.x / CityMeshBuilder::kCellSize)),
          static_cast<int>(std::floor(at.z / CityMeshBuilder::kCellSize))};
}

// Orders `parts` by cell (keeping their order within a cell) and appends a cluster per cell,
// counting indices on from `first_index`.
void cluster(std::vector<platform::Mesh::Part>& parts, std::uint32_t first_index,
             std::vector<platform::Mesh::Cluster>& out) {
  // The sort must be stable: in a layered builder the order within a cell decides which layer is
  // drawn first.
  std::stable_sort(parts.begin(), parts.end(), [](const platform::Mesh::Part& a, const platform::Mesh::Part& b) {
    return cell_of(a) < cell_of(b);
  });
  for (std::size_t i = 0; i < parts.size();) {
    const auto cell = cell_of(parts[i]);
    // The count starts at 0 because the inner loop visits this same piece again. The bounds start
    // from the piece itself, since an empty box would stretch the cluster to the world's origin.
    platform::Mesh::Cluster c{first_index, 0, world_bounds(parts[i])};
    for (; i < parts.size() && cell_of(parts[i]) == cell; ++i) {
      c.index_count += static_cast<std::uint32_t>(parts[i].mesh->indices().size());
      c.bounds = merged(c.bounds, world_bounds(parts[i]));
    }
    // With first_index 100 and clusters of 36 and 72 indices, the ranges start at 100 and 136.
    first_index += c.index_count;
    out.push_back(c);
  }
}

}  // namespace

CityMeshBuilder::CityMeshBuilder(float origin, float chunk_size, bool layered)
    : origin_(origin), chunk_size_(chunk_size), layered_(layered) {}

// Counted from origin_, while cells count from the world's origin, so the two grids need not line
// up. Clusters are formed chunk by chunk and so never cross a chunk's edge.
std::pair<int, int> CityMeshBuilder::chunk_of(Vec3 at) const {
  return {static_cast<int>(std::floor((at.x - origin_) / chunk_size_)),
          static_cast<int>(std::floor((at.z - origin_) / chunk_size_))};
}

void CityMeshBuilder::add(Vec3 at, const std::shared_ptr<const platform::Mesh>& mesh, const Mat4& transform,
                          Color colour, Surface surface) {
  // The first piece in a chunk creates its entry with three empty lists. The enum value is the
  // list's index, so a new Surface needs a larger array in parts_ and a place in kOrder.
  parts_[chunk_of(at)][static_cast<int>(surface)].push_back({mesh, transform, colour});
}

void CityMeshBuilder::solid_block(Vec3 centre, Vec3 size, Color colour) {
  box(centre, size, 0, colour);
  // Filed by the same centre as the visible box, so both land in the same chunk. Bounds hold a
  // centre and half sizes but no turn, hence the yaw of 0 above.
  occluders_[chunk_of(centre)].push_back({centre, size * 0.5f});
}

void CityMeshBuilder::box(Vec3 centre, Vec3 size, float yaw, Color colour, Surface surface) {
  add(centre, unit_box(), Mat4::trs(centre, yaw_rotation(yaw), size), colour, surface);
}

void CityMeshBuilder::ground_quad(Vec3 centre, Vec2 size, float yaw, Color colour) {
  add(centre, unit_plane(), Mat4::trs(centre, yaw_rotation(yaw), {size.x, 1, size.y}), colour, Surface::Matte);
}

void CityMeshBuilder::ground_tiles(Vec2 min, Vec2 max, float y, Color colour, Surface surface) {
  for (float x = min.x; x < max.x;) {
    // The next cell border is strictly beyond x, so the loop moves on even when x lies on a
    // border. From 40 to 100 the strips are 40 to 48, 48 to 96 and 96 to 100. An empty or reversed
    // rectangle adds nothing.
    const float x_end = std::min(max.x, (std::floor(x / kCellSize) + 1) * kCellSize);
    for (float z = min.y; z < max.y;) {
      const float z_end = std::min(max.y, (std::floor(z / kCellSize) + 1) * kCellSize);
      const Vec3 centre{(x + x_end) * 0.5f, y, (z + z_end) * 0.5f};
      add(centre, unit_plane(), Mat4::trs(centre, Quat::identity(), {x_end - x, 1, z_end - z}), colour, surface);
      z = z_end;
    }
    x = x_end;
  }
}

void CityMeshBuilder::wall_quad(Vec3 centre, Vec2 size, float facing_yaw, Color colour, Surface surface) {
  // The unit quad faces -Z; turned half round more it faces along `facing_yaw`.
  add(centre, unit_quad(), Mat4::trs(centre, yaw_rotation(facing_yaw + 180), {size.x, size.y, 1}), colour, surface);
}

void CityMeshBuilder::cylinder(Vec3 base, float radius, float height, Color colour) {
  // The piece is placed by its middle, so the base is raised by half the height.
  const Vec3 centre = base + Vec3{0, height * 0.5f, 0};
  add(centre, unit_cylinder(), Mat4::trs(centre, Quat::identity(), {radius * 2, height, radius * 2}), colour,
      Surface::Matte);
}

void CityMeshBuilder::ball(Vec3 centre, Vec3 size, Color colour) {
  add(centre, unit_ball(), Mat4::trs(centre, Quat::identity(), size), colour, Surface::Matte);
}

// Counts pieces, not calls: ground_tiles adds one for each tile.
std::size_t CityMeshBuilder::piece_count() const {
  std::size_t n = 0;
  for (const auto& [chunk, surfaces] : parts_) {
    for (const auto& parts : surfaces) n += parts.size();
  }
  return n;
}

std::vector<platform::GameObject*> CityMeshBuilder::build(platform::Transform& parent, int layer,
                                                          const std::string& name,
                                                          const std::shared_ptr<platform::Material>& matte,
                                                          const std::shared_ptr<platform::Material>& glass) {
  std::vector<platform::GameObject*> out;
  // Chunks come in key order, by X and then Z, which also fixes the order of the returned objects.
  // An entry exists only once a piece was added, so no chunk is empty.
  for (const auto& [chunk, surfaces] : parts_) {
    // Window panes stand just in front of their walls: drawn first, they spare the shading of
    // the wall behind them. The base goes last, under everything else.
    constexpr Surface kOrder[3] = {Surface::Glass, Surface::Matte, Surface::Base};
    std::vector<platform::Mesh::Part> all;
    std::vector<platform::Mesh::Cluster> clusters;
    std::vector<std::shared_ptr<platform::Material>> materials;
    std::vector<platform::Mesh::SubMesh> subs;
    for (Surface surface : kOrder) {
      // A copy, because reversing and sorting must not disturb the builder's own lists.
      std::vector<platform::Mesh::Part> parts = surfaces[static_cast<int>(surface)];
      // A surface with no pieces gets neither a sub-mesh nor a material, which keeps the two lists
      // in step.
      if (parts.empty()) continue;
      if (layered_) {
        // Layers laid later lie on top of earlier ones (markings on the road, paths on the
        // grass): drawn first, they hide what lies under them from the depth test before it
        // is shaded. Each cell keeps that order.
        std::reverse(parts.begin(), parts.end());
      }
      // Continues where the previous sub-mesh ended: after 60 glass indices and 3600 matte ones,
      // the base starts at 3660.
      const auto first =
          static_cast<std::uint32_t>(subs.empty() ? 0 : subs.back().first_index + subs.back().index_count);
      // Comes after the reversal, whose order the stable sort keeps, and before the pieces are
      // appended to `all`, because the cluster ranges describe the sorted order.
      cluster(parts, first, clusters);
      std::uint32_t count = 0;
      for (const platform::Mesh::Part& p : parts) count += static_cast<std::uint32_t>(p.mesh->indices().size());
      subs.push_back({first, count});
      // Base shares the matte material; it is a separate surface only for its place in the drawing
      // order.
      materials.push_back(surface == Surface::Glass ? glass : matte);
      all.insert(all.end(), parts.begin(), parts.end());
    }
    std::shared_ptr<platform::Mesh> mesh = platform::Mesh::combine(all);
    mesh->set_sub_meshes(std::move(subs));
    mesh->set_clusters(std::move(clusters));
    // Looked up with find, as a chunk without solid blocks has no entry here.
    if (auto found = occluders_.find(chunk); found != occluders_.end()) mesh->set_occluders(found->second);
    // Nothing reads the chunk's arrays once drawing has them; the colliders are boxes of their own.
    mesh->set_arrays_freed_once_uploaded();

    // Chunk (-1, 2) of "ground" is named "ground_-1_2".
    platform::GameObject& object =
        platform::create_object(name + "_" + std::to_string(chunk.first) + "_" + std::to_string(chunk.second), &parent);
    object.set_layer(layer);
    // The list has one material per sub-mesh, in the same order as `subs`.
    object.add_component<platform::MeshRenderer>(mesh, matte).set_shared_materials(std::move(materials));
    out.push_back(&object);
  }
  return out;
}

}  // namespace content
