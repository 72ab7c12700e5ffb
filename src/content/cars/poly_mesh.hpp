#pragma once
// Collects flat-shaded faces for a low-poly model and turns them into a mesh. Every face gets
// its own corners, so edges stay crisp; colours go into the vertex colours.
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/mesh.hpp"

namespace content {

class PolyMesh {
 public:
  // A flat convex polygon; its corners may come in either order: the face is turned to look
  // along `outward`.
  void add_face(const std::vector<platform::Vec3>& corners, platform::Vec3 outward, platform::Color colour);
  // A convex solid: the profile, given in the (z, y) plane, extruded across x. The half width
  // runs linearly from `half_width_low` at `y_low` to `half_width_high` at `y_high`, so that a
  // cabin can lean in towards its roof.
  void add_prism(const std::vector<platform::Vec2>& profile_zy, float y_low, float half_width_low, float y_high,
                 float half_width_high, platform::Color colour, float x_centre = 0);
  void add_box(platform::Vec3 centre, platform::Vec3 size, platform::Color colour,
               platform::Quat rotation = platform::Quat::identity());
  // A cylinder lying along the x axis.
  void add_cylinder_x(platform::Vec3 centre, float radius, float width, int segments, platform::Color colour);

  bool empty() const { return indices_.empty(); }
  std::shared_ptr<platform::Mesh> build() const;

 private:
  std::vector<platform::Vec3> positions_;
  std::vector<platform::Vec3> normals_;
  std::vector<platform::Color> colours_;
  std::vector<std::uint32_t> indices_;
};

// The corners of a flat convex polygon moved inwards by `margin`, each edge kept parallel.
std::vector<platform::Vec3> inset_polygon(const std::vector<platform::Vec3>& corners, float margin);
// The part of a convex polygon on the side of the plane (point, normal) that the normal points to.
std::vector<platform::Vec3> clip_polygon(const std::vector<platform::Vec3>& corners, platform::Vec3 point,
                                         platform::Vec3 normal);

}  // namespace content
