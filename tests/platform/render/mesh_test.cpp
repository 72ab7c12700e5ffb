// Mesh builders and combining: every triangle faces out, normals are unit length, bounds fit.
#include "platform/render/mesh.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

struct BuilderCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  // Half the size along each axis, as in the bounds: a box of {2, 4, 6} has extents {1, 2, 3}.
  Vec3 extents;
  bool closed;  // a solid around the origin: outward means away from its centre
};

class MeshBuilders : public ::testing::TestWithParam<BuilderCase> {};

// Runs once per shape. The ASSERT lines come first because the loops below index these arrays in
// step and would read past the end of a shorter one.
TEST_P(MeshBuilders, TrianglesFaceOutAndNormalsAgree) {
  auto m = GetParam().make();
  ASSERT_GT(m->triangle_count(), 0u);
  ASSERT_EQ(m->normals().size(), m->vertex_count());
  ASSERT_EQ(m->uvs().size(), m->vertex_count());
  for (std::size_t t = 0; t < m->indices().size(); t += 3) {
    const Vec3 a = m->positions()[m->indices()[t]], b = m->positions()[m->indices()[t + 1]],
               c = m->positions()[m->indices()[t + 2]];
    // The cross product points to the side from which a, b, c turn in the positive sense, and its
    // length is twice the area. Near zero means that two corners coincide or all three lie on a
    // line.
    const Vec3 face = cross(b - a, c - a);
    ASSERT_GT(face.length(), 1e-7f) << "degenerate triangle " << t / 3;
    const Vec3 n = m->normals()[m->indices()[t]];
    // Only the normal of the first corner is compared, and any angle under 90 degrees passes, so
    // the smooth normals of a sphere are accepted as well as flat ones.
    EXPECT_GT(dot(face, n), 0) << "triangle " << t / 3 << " winds against its normal";
    if (GetParam().closed) {
      // The middle of the triangle, seen from the origin, serves as the outward direction. This
      // works for convex solids around the origin; a flat shape through the origin would give 0,
      // which is why plane and quad are not marked closed.
      EXPECT_GT(dot(face, (a + b + c) / 3), 0) << "triangle " << t / 3 << " faces in";
    }
  }
  for (const Vec3& n : m->normals()) EXPECT_NEAR(n.length(), 1, 1e-4f);
  const Vec3 e = m->bounds().extents;
  EXPECT_NEAR(e.x, GetParam().extents.x, 1e-4f);
  EXPECT_NEAR(e.y, GetParam().extents.y, 1e-4f);
  EXPECT_NEAR(e.z, GetParam().extents.z, 1e-4f);
}

// The segment counts 12 and 16 are multiples of four, so an evenly spaced ring with a corner on +X
// also has corners on -X, +Z and -Z. With another count the rounded shapes could fall short of
// their radius by more than the 1e-4 allowed.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshBuilders,
    ::testing::Values(BuilderCase{"box",
                                  [] {
                                    return Mesh::box({2, 4, 6});
                                  },
                                  {1, 2, 3},
                                  true},
                      BuilderCase{"cylinder", [] { return Mesh::cylinder(1, 3, 12); }, {1, 1.5f, 1}, true},
                      BuilderCase{"sphere", [] { return Mesh::sphere(2, 16, 10); }, {2, 2, 2}, true},
                      BuilderCase{"plane", [] { return Mesh::plane(4, 6, 3); }, {2, 0, 3}, false},
                      BuilderCase{"quad", [] { return Mesh::quad(2, 1); }, {1, 0.5f, 0}, false}),
    [](const ::testing::TestParamInfo<BuilderCase>& row) { return std::string(row.param.name); });

TEST(MeshCombine, PartsAreMovedTurnedAndPaintedIntoOneMesh) {
  auto unit = Mesh::box();
  // Scaled to double height, turned 90 degrees about Y, then raised by 5.
  Mat4 up = Mat4::trs({0, 5, 0}, Quat::euler(0, 90, 0), {1, 2, 1});
  auto combined = Mesh::combine({{unit, Mat4::identity(), Color::white()}, {unit, up, Color::red()}});
  ASSERT_EQ(combined->vertex_count(), 2 * unit->vertex_count());
  ASSERT_EQ(combined->indices().size(), 2 * unit->indices().size());
  ASSERT_EQ(combined->colors().size(), combined->vertex_count());
  // Vertices keep the order of the parts, so the first belongs to the white box and the last to
  // the red one.
  EXPECT_EQ(combined->colors().front(), Color::white());
  EXPECT_EQ(combined->colors().back(), Color::red());
  // The raised box reaches 5 + 0.5 * 2 = 6; the lowest point, -0.5, comes from the box left in
  // place.
  EXPECT_NEAR(combined->bounds().max().y, 6, 1e-4f);
  EXPECT_NEAR(combined->bounds().min().y, -0.5f, 1e-4f);
  ASSERT_EQ(combined->sub_meshes().size(), 1u);
  // The +X face of the turned part now faces -Z.
  const std::size_t first_of_second = unit->vertex_count();
  // Relies on the box listing its +X face first and on the second part starting right after the
  // vertices of the first.
  Vec3 n = combined->normals()[first_of_second];
  EXPECT_NEAR(n.z, -1, 1e-4f);
}

// A scale of -1 on one axis reverses the turn of every triangle, so combine has to swap the corner
// order back or the box would face inwards.
TEST(MeshCombine, AMirroredPartStillFacesOut) {
  auto combined = Mesh::combine({{Mesh::box(), Mat4::trs({}, Quat{}, {-1, 1, 1}), Color::white()}});
  for (std::size_t t = 0; t < combined->indices().size(); t += 3) {
    const Vec3 a = combined->positions()[combined->indices()[t]], b = combined->positions()[combined->indices()[t + 1]],
               c = combined->positions()[combined->indices()[t + 2]];
    EXPECT_GT(dot(cross(b - a, c - a), (a + b + c) / 3), 0);
  }
}

TEST(MeshData, ChangesBumpTheVersionAndCopiesAreNewMeshes) {
  auto m = Mesh::box();
  auto v = m->version();
  m->recalculate_normals();
  EXPECT_GT(m->version(), v);
  Mesh copy(*m);
  // A copy has equal data but its own id, so anything keyed by id treats it as a separate mesh.
  EXPECT_NE(copy.id(), m->id());
  EXPECT_EQ(copy.positions(), m->positions());
  // New positions of another length drop the arrays that no longer match.
  m->set_positions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // Three positions replace those of a whole box, so the old normals and uvs cannot be matched to
  // vertices and are emptied.
  EXPECT_TRUE(m->normals().empty());
  EXPECT_TRUE(m->uvs().empty());
}

}  // namespace
