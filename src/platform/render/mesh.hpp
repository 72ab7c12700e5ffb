#pragma once
// Triangle mesh data shared by any number of renderers. Vertices carry positions, normals and
// optionally texture coordinates and colours. A triangle faces out when (b - a) x (c - a)
// points along its outward normal (clockwise seen from the front, in this left-handed world).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {

struct Bounds {
  Vec3 center;
  Vec3 extents;  // half sizes
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
};

class Mesh {
 public:
  // A range of the index list drawn with one material.
  struct SubMesh {
    std::uint32_t first_index = 0;
    std::uint32_t index_count = 0;
  };
  // A run of the index list that drawing may leave out on its own when its bounds are out of
  // view; a sub-mesh's clusters are drawn nearest first.
  struct Cluster {
    std::uint32_t first_index = 0;
    std::uint32_t index_count = 0;
    Bounds bounds;
  };
  // A vertex colour of negative alpha marks a fitting: it keeps its own colour whatever paint
  // the instance drawing it has, and a finish of its own in place of the instance's: a white
  // highlight as strong as its gloss (minus the alpha, up to 1), sharper the glossier (24 at
  // 0.2, the default material's, and 80 at 0.9), and no reflection; it is opaque. So a painted
  // shell and its unpainted glass and trim make one mesh that draws in one call in any paint.
  // Tinting a part of a combined mesh by `fitting(gloss)` marks it so.
  static constexpr Color fitting(float gloss) { return {1, 1, 1, -gloss}; }

  // One piece of a combined mesh: `colour` is baked into the vertex colours.
  struct Part {
    std::shared_ptr<const Mesh> mesh;
    Mat4 transform;
    Color colour = Color::white();
  };

  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  const std::vector<Vec3>& positions() const { return positions_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Vec2>& uvs() const { return uvs_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<SubMesh>& sub_meshes() const { return sub_meshes_; }
  // None unless set; then they cover the sub-meshes' index runs, none straddling two.
  const std::vector<Cluster>& clusters() const { return clusters_; }
  // Boxes the mesh's opaque surface closes all round: whatever lies wholly behind them is hidden.
  const std::vector<Bounds>& occluders() const { return occluders_; }

  // Setting positions keeps the other arrays only if they still match in length.
  void set_positions(std::vector<Vec3> p);
  void set_normals(std::vector<Vec3> n);
  void set_uvs(std::vector<Vec2> uv);
  void set_colors(std::vector<Color> c);
  // Sets the triangles as one sub-mesh.
  void set_indices(std::vector<std::uint32_t> i);
  void set_sub_meshes(std::vector<SubMesh> s);
  void set_clusters(std::vector<Cluster> c);
  void set_occluders(std::vector<Bounds> boxes);
  // Flat-per-vertex normals averaged from the triangles around each vertex.
  void recalculate_normals();

  // These counts stay when the arrays are freed.
  std::size_t vertex_count() const { return vertex_count_; }
  std::size_t index_count() const { return index_count_; }
  std::size_t triangle_count() const { return index_count_ / 3; }
  const Bounds& bounds() const { return bounds_; }

  // A mesh that never changes again may let drawing free its arrays once they are on the
  // graphics card (a city's static geometry): afterwards they read as empty, while the
  // counts, bounds, sub-meshes, clusters and occluders stay; changing it starts from empty arrays.
  void set_arrays_freed_once_uploaded() { frees_arrays_ = true; }
  bool frees_arrays_once_uploaded() const { return frees_arrays_; }
  // Whether the mesh object is still there, for those holding an uploaded copy of it.
  std::weak_ptr<const bool> life() const { return life_; }

  // Unique for the life of the program; drawing caches are keyed by it.
  std::uint64_t id() const { return id_; }
  // Bumped on every change, so that uploaded copies know they are stale.
  std::uint64_t version() const { return version_; }

  // --- Builders; all centred on the origin ------------------------------------------------
  static std::shared_ptr<Mesh> box(Vec3 size = Vec3::one());
  // Upright along Y.
  static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 1, int segments = 16);
  static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 16, int rings = 12);
  // Lies in the XZ plane facing up.
  static std::shared_ptr<Mesh> plane(float width = 10, float depth = 10, int subdivisions = 1);
  // Lies in the XY plane facing -Z, towards a camera looking along +Z.
  static std::shared_ptr<Mesh> quad(float width = 1, float height = 1);
  // One mesh from many, each moved by its transform; normals turn with it.
  static std::shared_ptr<Mesh> combine(const std::vector<Part>& parts);

 private:
  friend class GpuCache;  // frees the arrays once it has uploaded them
  void free_arrays();
  void changed();
  void recalculate_bounds();

  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<Color> colors_;
  std::vector<std::uint32_t> indices_;
  std::vector<SubMesh> sub_meshes_;
  std::vector<Cluster> clusters_;
  std::vector<Bounds> occluders_;
  Bounds bounds_;
  std::size_t vertex_count_ = 0, index_count_ = 0;
  bool frees_arrays_ = false;
  std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

}  // namespace platform
