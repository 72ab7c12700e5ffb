#include "platform/render/occlusion_map.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::Bounds;
using platform::Mat4;
using platform::OcclusionMap;
using platform::Quat;
using platform::Vec3;

// The camera at the origin looking down -Z, 60 degrees high, 16:9.
OcclusionMap map_with(const Bounds& occluder, const Mat4& model) {
  OcclusionMap m;
  m.begin(Mat4::identity(), 60, 16.0f / 9.0f, 0.3f, 500);
  m.add_occluder(model, occluder);
  return m;
}

// The cell a point of view space falls in.
std::pair<int, int> cell_of(Vec3 v) {
  const float k = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f);
  const float x = (k * 9.0f / 16.0f * v.x / -v.z * 0.5f + 0.5f) * OcclusionMap::kWidth;
  const float y = (k * v.y / -v.z * 0.5f + 0.5f) * OcclusionMap::kHeight;
  return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

// A box marks the cells inside its outline only, turned or not, and hides what lies wholly
// behind it there.
TEST(OcclusionMap, ABoxCoversTheCellsWithinItsOutlineAndHidesWhatIsBehind) {
  const Bounds wall{{0, 0, 0}, {2, 1, 0.5f}};
  for (float yaw : {0.0f, 30.0f}) {
    SCOPED_TRACE(yaw);
    const Mat4 model = Mat4::trs({0, 0, -10}, Quat::euler(0, 0, yaw), {1, 1, 1});
    const OcclusionMap m = map_with(wall, model);
    const auto [cx, cy] = cell_of({0, 0, -9.5f});
    EXPECT_TRUE(m.covered(cx, cy)) << "the middle";
    const auto [ox, oy] = cell_of({0, 2.2f, -9.5f});
    EXPECT_FALSE(m.covered(ox, oy)) << "above its top";
    EXPECT_FALSE(m.covered(0, 0)) << "a corner of the view";
    EXPECT_TRUE(m.hidden(Mat4::trs({0, 0, -30}, Quat::identity(), {1, 1, 1}), {{0, 0, 0}, {0.5f, 0.5f, 0.5f}}));
    EXPECT_FALSE(m.hidden(Mat4::trs({0, 0, -5}, Quat::identity(), {1, 1, 1}), {{0, 0, 0}, {0.5f, 0.5f, 0.5f}}))
        << "in front of it";
    EXPECT_FALSE(m.hidden(Mat4::trs({6, 0, -30}, Quat::identity(), {1, 1, 1}), {{0, 0, 0}, {0.5f, 0.5f, 0.5f}}))
        << "beside it";
  }
}

}  // namespace
