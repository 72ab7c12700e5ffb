// The vertices' packed layout keeps what drawing needs: colours to well within a screen step,
// values above one, and normals' directions whatever their length.
#include "platform/render/packed_vertex.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

struct HalfCase {
  float value;
  std::uint16_t half;
};

TEST(PackedVertex, HalvesRoundToTheNearestAndSaturateToInfinity) {
  const HalfCase cases[] = {
      {0.0f, 0x0000},
      {-0.0f, 0x8000},
      {1.0f, 0x3C00},
      {-2.0f, 0xC000},
      {0.5f, 0x3800},
      {65504.0f, 0x7BFF},
      {65519.0f, 0x7BFF},
      {65520.0f, 0x7C00},
      {1e9f, 0x7C00},
      {-1e9f, 0xFC00},
      {6.1035156e-05f, 0x0400},  // the smallest normal half
      {5.9604645e-08f, 0x0001},  // the smallest subnormal
      {2.9802322e-08f, 0x0000},  // half of it rounds to even: zero
      {1.0009766f, 0x3C01},      // one step above one
      {1.00048828125f, 0x3C00},  // halfway between 1 and the next: to even
      {1.00146484375f, 0x3C02},  // halfway between the next two: to even, up
      {std::numeric_limits<float>::infinity(), 0x7C00},
  };
  for (const HalfCase& c : cases) {
    EXPECT_EQ(to_half(c.value), c.half) << c.value;
  }
  const std::uint16_t nan = to_half(std::nanf(""));
  EXPECT_EQ(nan & 0x7C00, 0x7C00);
  EXPECT_NE(nan & 0x3FF, 0);
}

TEST(PackedVertex, EveryColourChannelComesBackWithinATenthOfAScreenStep) {
  for (int i = 0; i <= 1000; ++i) {
    const float v = static_cast<float>(i) / 1000.0f;
    EXPECT_NEAR(from_half(to_half(v)), v, 0.1f / 255.0f) << v;
  }
  EXPECT_FLOAT_EQ(from_half(to_half(3.5f)), 3.5f);  // brighter than white stays so
}

TEST(PackedVertex, NormalsKeepTheirDirectionWhateverTheirLength) {
  const Vec3 cases[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}, {3, 4, 0}, {-0.01f, 0.02f, 0.03f}, {1, 1, 1}};
  for (const Vec3 n : cases) {
    const Vec3 unit = n.normalized();
    const Vec3 back = unpack_normal(pack_normal(n));
    EXPECT_NEAR(back.x, unit.x, 1.0f / 511) << n.x << " " << n.y << " " << n.z;
    EXPECT_NEAR(back.y, unit.y, 1.0f / 511);
    EXPECT_NEAR(back.z, unit.z, 1.0f / 511);
  }
  EXPECT_EQ(pack_normal({0, 0, 0}), 0u);
  EXPECT_EQ(pack_normal({std::nanf(""), 0, 0}), 0u);
}

TEST(CompactVertex, HoldsCoordinatesAndColoursInZeroToOneToTheStep) {
  struct Case {
    Vec2 uv;
    Color color;
    bool fits;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0, 0, 0}, true},
      {{1, 1}, {1, 1, 1, 1}, true},
      {{0.3f, 0.7f}, {0.2f, 0.5f, 0.9f, 1}, true},
      {{1.5f, 0}, {1, 1, 1, 1}, false},  // a tiled coordinate
      {{0, -0.25f}, {1, 1, 1, 1}, false},
      {{0, 0}, {2, 1, 1, 1}, false},  // brighter than white
      {{0, 0}, {1, 1, 1, std::nanf("")}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fits_compact(c.uv, c.color), c.fits) << c.uv.x << " " << c.uv.y << " " << c.color.r << " " << c.color.a;
    if (!c.fits) continue;
    const CompactVertex v = pack_compact_vertex({1, 2, 3}, {0, 1, 0}, c.uv, c.color);
    EXPECT_NEAR(v.uv[0] / 65535.0f, c.uv.x, 0.501f / 65535);
    EXPECT_NEAR(v.uv[1] / 65535.0f, c.uv.y, 0.501f / 65535);
    const float channels[] = {c.color.r, c.color.g, c.color.b, c.color.a};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(v.color[k] / 255.0f, channels[k], 0.501f / 255);
  }
  EXPECT_EQ(pack_compact_vertex({}, {}, {2, -1}, {}).uv[0], 65535);
  EXPECT_EQ(pack_compact_vertex({}, {}, {2, -1}, {}).uv[1], 0);
}

}  // namespace
