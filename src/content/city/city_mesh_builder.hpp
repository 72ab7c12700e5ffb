#pragma once
// Collects the city's static geometry as coloured pieces and bakes them into one mesh per
// square chunk of the ground, a sub-mesh per surface, so the whole city draws in a few dozen
// calls and chunks out of view are skipped.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/mesh.hpp"

namespace platform {
class GameObject;
class Material;
class Transform;
}  // namespace platform

namespace content {

class CityMeshBuilder {
 public:
  // Base: matte, the lowest layer of the ground, drawn after the rest so that the depth test
  // spares it wherever something lies on it.
  enum class Surface { Matte, Glass, Base };
  // Square cells of a chunk, in metres from the world's origin: each cell's pieces form one
  // cluster, which drawing can leave out when it is out of view or hidden, and puts in order
  // nearest first. Small enough that the buildings at the far side of a cell whose near side
  // shows are mostly left out behind the near ones, rather than rasterised to fail the depth test.
  static constexpr float kCellSize = 24;

  // Chunks are squares of `chunk_size` metres counted from (origin, origin). `layered`: each
  // piece lies on top of those laid before it, as the layers of the ground do.
  CityMeshBuilder(float origin, float chunk_size, bool layered = false);

  // A box standing on nothing in particular: `centre` is its middle, `yaw` turns it about Y.
  void box(platform::Vec3 centre, platform::Vec3 size, float yaw, platform::Color colour,
           Surface surface = Surface::Matte);
  // A box with no turn, solid all through (a building's body): drawing leaves out what it hides.
  void solid_block(platform::Vec3 centre, platform::Vec3 size, platform::Color colour);
  // A flat rectangle facing up, `size` = (width along its X, depth along its Z).
  void ground_quad(platform::Vec3 centre, platform::Vec2 size, float yaw, platform::Color colour);
  // A flat rectangle facing up from `min` to `max` (x, z) at height `y`, cut along the cells so
  // that each part can be left out on its own.
  void ground_tiles(platform::Vec2 min, platform::Vec2 max, float y, platform::Color colour,
                    Surface surface = Surface::Matte);
  // An upright rectangle whose front faces `facing_yaw`.
  void wall_quad(platform::Vec3 centre, platform::Vec2 size, float facing_yaw, platform::Color colour,
                 Surface surface = Surface::Matte);
  // Upright, standing on `base`.
  void cylinder(platform::Vec3 base, float radius, float height, platform::Color colour);
  void ball(platform::Vec3 centre, platform::Vec3 size, platform::Color colour);

  std::size_t piece_count() const;

  // One object per chunk under `parent`, on `layer`, named `name` + chunk: its mesh holds a
  // sub-mesh per surface it has, glass first, then matte, then the base.
  std::vector<platform::GameObject*> build(platform::Transform& parent, int layer, const std::string& name,
                                           const std::shared_ptr<platform::Material>& matte,
                                           const std::shared_ptr<platform::Material>& glass);

 private:
  std::pair<int, int> chunk_of(platform::Vec3 at) const;
  void add(platform::Vec3 at, const std::shared_ptr<const platform::Mesh>& mesh, const platform::Mat4& transform,
           platform::Color colour, Surface surface);

  float origin_;
  float chunk_size_;
  bool layered_;
  std::map<std::pair<int, int>, std::array<std::vector<platform::Mesh::Part>, 3>> parts_;  // by Surface
  std::map<std::pair<int, int>, std::vector<platform::Bounds>> occluders_;
};

}  // namespace content
