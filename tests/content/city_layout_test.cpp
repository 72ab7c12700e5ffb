// The generated city as data: repeatable from its seed, and laid out so that lanes, pavements,
// lights and stations sit where the taxi service, the traffic and the route expect them.
#include <gtest/gtest.h>

#include <cmath>

#include "content/city/city_generator.hpp"

namespace {

using content::BlockKind;
using content::CityBox;
using content::CityLayout;
using platform::Vec3;

// Generated once on first use and then shared as a constant by the tests that read the default
// city, so none of them can alter it for another.
const CityLayout& city() {
  static const CityLayout c = content::generate_city(content::kDefaultCitySeed);
  return c;
}

// Distance of a ground position to the nearest street centre line across each axis.
float off_street_x(const CityLayout& c, float x) {  // distance to the nearest street running along Z
  // The result is signed. With streets 100 apart from origin 0, x = 130 rounds to street 1 and
  // gives 30, while x = 170 rounds to street 2 and gives -30. The grid is the same on both axes,
  // so callers pass z here as well.
  const float k = std::round((x - c.origin) / c.block_pitch);
  return x - c.street_coordinate(static_cast<int>(k));
}

// Turns the offset from the box centre into the box's own axes and compares it with the half
// sizes. At yaw 90 a point 3 further along world X gets lz = 3 and is held against size.z. The
// small margin counts points on a face as inside despite rounding.
bool inside(const CityBox& box, Vec3 p) {
  const float a = -box.yaw * platform::kDegToRad;
  const Vec3 d = p - box.centre;
  const float lx = d.x * std::cos(a) + d.z * std::sin(a);
  const float lz = -d.x * std::sin(a) + d.z * std::cos(a);
  return std::fabs(lx) <= box.size.x * 0.5f + 1e-3f && std::fabs(d.y) <= box.size.y * 0.5f + 1e-3f &&
         std::fabs(lz) <= box.size.z * 0.5f + 1e-3f;
}

// Lateral offset of a position from the street it stands beside, positive to the right of `heading`.
float right_of_centre(const CityLayout& c, Vec3 p, float heading) {
  const bool along_x = std::fmod(heading, 180.0f) != 0;
  if (along_x) {
    const float off = off_street_x(c, p.z);  // streets along X lie at z = street coordinate
    // Heading 90 drives towards +X, where the right-hand side is -Z, so the sign flips; 270 keeps
    // it. The comparison is exact, so headings must be plain multiples of 90 from 0 to 270.
    return heading == 90 ? -off : off;
  }
  const float off = off_street_x(c, p.x);
  // Heading 0 drives towards +Z with +X on its right, so here the offset already has the right
  // sign and 180 flips it.
  return heading == 0 ? off : -off;
}

// Values are compared for exact equality, since the same seed must repeat the same arithmetic. For
// the other seed one differing customer spot is proof enough.
TEST(CityLayoutTest, SameSeedSameCityOtherSeedOtherCity) {
  const CityLayout a = content::generate_city(content::kDefaultCitySeed);
  const CityLayout b = content::generate_city(content::kDefaultCitySeed);
  ASSERT_EQ(a.buildings.size(), b.buildings.size());
  for (std::size_t i = 0; i < a.buildings.size(); ++i) {
    EXPECT_EQ(a.buildings[i].box.centre, b.buildings[i].box.centre);
    EXPECT_EQ(a.buildings[i].box.size, b.buildings[i].box.size);
    EXPECT_EQ(a.buildings[i].wall, b.buildings[i].wall);
  }
  ASSERT_EQ(a.customer_spots.size(), b.customer_spots.size());
  for (std::size_t i = 0; i < a.customer_spots.size(); ++i) {
    EXPECT_EQ(a.customer_spots[i].position, b.customer_spots[i].position);
  }
  EXPECT_EQ(a.way_points, b.way_points);
  EXPECT_EQ(a.edges, b.edges);
  EXPECT_EQ(a.props.size(), b.props.size());
  const CityLayout other = content::generate_city(content::kDefaultCitySeed + 1);
  EXPECT_NE(other.customer_spots.front().position, a.customer_spots.front().position);
}

TEST(CityLayoutTest, AboutOneKilometreAcrossWithDozensOfSpots) {
  const CityLayout& c = city();
  // Measured between the centre lines of the first and last streets, so it covers street_count - 1
  // blocks.
  const float span = c.street_coordinate(c.street_count - 1) - c.street_coordinate(0);
  EXPECT_GE(span, 900);
  EXPECT_LE(span, 1200);
  EXPECT_GE(c.customer_spots.size(), 48u);
  EXPECT_GE(c.destination_spots.size(), 48u);
  EXPECT_GE(c.petrol_stations.size(), 3u);
  EXPECT_LE(c.petrol_stations.size(), 4u);
  EXPECT_FALSE(c.light_groups.empty());
  EXPECT_FALSE(c.traffic_roads.empty());
  EXPECT_TRUE(c.detours.empty()) << "every edge of the grid runs along a street";
  int parks = 0;
  // The comparison adds 1 for a park and 0 for any other kind.
  for (const auto& b : c.blocks) parks += b.kind == BlockKind::Park;
  EXPECT_GT(parks, 0);
}

TEST(CityLayoutTest, SpotsStandOnPavementsAwayFromJunctions) {
  const CityLayout& c = city();
  const float kerb = c.road_half_width, wall = c.road_half_width + c.pavement_width;
  for (const auto* list : {&c.customer_spots, &c.destination_spots}) {
    for (const auto& s : *list) {
      const float ox = std::fabs(off_street_x(c, s.position.x)), oz = std::fabs(off_street_x(c, s.position.z));
      // A spot stands beside one street, so the smaller offset is its distance from that street
      // and the larger one its distance from the nearest crossing street. Offsets of 9 and 40 mean
      // 9 to the side and 40 from the junction's centre line.
      const float lateral = std::min(ox, oz), along = std::max(ox, oz);
      EXPECT_GT(lateral, kerb) << s.position.x << "," << s.position.z;
      EXPECT_LT(lateral, wall);
      // Beyond the crossing street's own road and pavement, a further 5 must stay free.
      EXPECT_GT(along, wall + 5) << "clear of the junction";
      EXPECT_FLOAT_EQ(s.position.y, c.kerb_height);
    }
  }
}

TEST(CityLayoutTest, BuildingsStayInsideTheirBlockAndOffTheForecourts) {
  const CityLayout& c = city();
  for (const auto& bld : c.buildings) {
    const auto& block = c.blocks[static_cast<std::size_t>(bld.block)];
    // These corners take the box as lined up with the axes; its yaw is not applied.
    const Vec3 lo = bld.box.centre - bld.box.size * 0.5f, hi = bld.box.centre + bld.box.size * 0.5f;
    EXPECT_GE(lo.x, block.min.x + c.pavement_width - 1e-3f);
    EXPECT_LE(hi.x, block.max.x - c.pavement_width + 1e-3f);
    // Block corners are two-dimensional, so their y is the world's z.
    EXPECT_GE(lo.z, block.min.y + c.pavement_width - 1e-3f);
    EXPECT_LE(hi.z, block.max.y - c.pavement_width + 1e-3f);
    EXPECT_NE(block.kind, BlockKind::Park);
    for (const auto& s : c.petrol_stations) {
      // The building's centre is moved to the height of the forecourt, so that the test is one of
      // ground position and a tall building's higher centre cannot slip past it.
      EXPECT_FALSE(inside(s.forecourt, {bld.box.centre.x, s.forecourt.centre.y, bld.box.centre.z}));
    }
  }
}

TEST(CityLayoutTest, PetrolStationVolumeHoldsItsPumpsAndServicePoint) {
  for (const auto& s : city().petrol_stations) {
    // Points on the ground are lifted by 1 to test them at a height within the volume instead of
    // at its lower edge.
    EXPECT_TRUE(inside(s.trigger, s.service_point.position + Vec3{0, 1, 0}));
    EXPECT_EQ(s.pumps.size(), 4u);
    for (Vec3 p : s.pumps) EXPECT_TRUE(inside(s.trigger, p + Vec3{0, 1, 0}));
    // The shop must stay outside, so that being at the shop does not count as being at the pumps.
    EXPECT_FALSE(inside(s.trigger, s.shop.centre));
  }
}

TEST(CityLayoutTest, LightPostsStandAtTheRightKerbWithStopAreasInTheirLane) {
  const CityLayout& c = city();
  for (const auto& g : c.light_groups) {
    const Vec3 junction = c.junctions[static_cast<std::size_t>(g.junction)];
    for (std::size_t k = 0; k < 4; ++k) {
      const auto& post = g.posts[k];
      // The stop area's yaw is the direction of the approaching traffic, and the checks below
      // measure left and right from it.
      const float heading = post.stop_area.yaw;
      // A pair along X, B pair along Z.
      EXPECT_EQ(std::fmod(heading, 180.0f) != 0, k < 2);
      // The post is turned half a circle from the traffic: for heading 90 its yaw is 270, and 270
      // + 180 wraps round to 90.
      EXPECT_NEAR(std::fmod(post.yaw + 180.0f, 360.0f), heading, 1e-3f) << "lamps face the approaching cars";
      EXPECT_GT(right_of_centre(c, post.position, heading), c.road_half_width);
      EXPECT_NEAR(right_of_centre(c, post.stop_area.centre, heading), c.lane_offset, 1e-3f);
      EXPECT_TRUE(inside(post.red_screen, post.stop_area.centre));
      // The stop area lies before the junction, the red-light area between it and the junction.
      const float stop = platform::distance(post.stop_area.centre * 1.0f, junction + Vec3{0, 1.5f, 0});
      const float run = platform::distance(post.red_light_area.centre, junction + Vec3{0, 1.5f, 0});
      EXPECT_GT(stop, run);
      EXPECT_FALSE(inside(post.stop_area, post.red_light_area.centre));
    }
  }
}

TEST(CityLayoutTest, TrafficLoopsRunInRightHandLanesAndCloseWithCurves) {
  const CityLayout& c = city();
  for (const auto& road : c.traffic_roads) {
    const std::size_t n = road.points.size();
    ASSERT_GE(n, 4u);
    for (std::size_t k = 0; k < n; ++k) {
      // Points are stored relative to the road's position, and the modulo joins the last point to
      // the first, so the closing stretch is checked like the others.
      const Vec3 a = road.points[k] + road.road_pos, b = road.points[(k + 1) % n] + road.road_pos;
      const Vec3 d = b - a;
      const bool straight_x = std::fabs(d.z) < 1e-3f, straight_z = std::fabs(d.x) < 1e-3f;
      if (!straight_x && !straight_z) continue;  // a corner, rounded by a curve
      // The direction of travel gives the heading, and both ends must then lie one lane offset to
      // its right. A loop running the wrong way round would show up with the opposite sign.
      const float heading = straight_x ? (d.x > 0 ? 90.0f : 270.0f) : (d.z > 0 ? 0.0f : 180.0f);
      EXPECT_NEAR(right_of_centre(c, a, heading), c.lane_offset, 1e-3f);
      EXPECT_NEAR(right_of_centre(c, b, heading), c.lane_offset, 1e-3f);
    }
    for (const auto& curve : road.curves) {
      // A curve cut into smooth steps has one more point than steps, both ends included. Its
      // a_point and b_point count from 1, hence the - 1 when they index the points.
      ASSERT_EQ(curve.curved_points.size(), static_cast<std::size_t>(curve.smooth + 1));
      EXPECT_EQ(curve.curved_points.front(), road.points[static_cast<std::size_t>(curve.a_point - 1)]);
      EXPECT_EQ(curve.curved_points.back(), road.points[static_cast<std::size_t>(curve.b_point - 1)]);
    }
    bool closing = false;
    // The loop closes with a curve from the last point, number n, back to point 1.
    for (const auto& curve : road.curves) closing = closing || (curve.b_point == 1 && curve.a_point == int(n));
    EXPECT_TRUE(closing);
    for (int p : road.start_points) {
      // A curve takes the place of its b_point when the path is built, so a start point used as
      // one would no longer be on the path.
      for (const auto& curve : road.curves) EXPECT_NE(curve.b_point, p) << "a start point is never replaced";
    }
  }
}

TEST(CityLayoutTest, TrafficLoopsDriveThroughTheStopAreasOfTheLights) {
  // The loop as cars follow it: the corner points, each corner replaced by its curve.
  std::vector<std::vector<Vec3>> loops;
  for (const auto& road : city().traffic_roads) {
    std::vector<Vec3> pts;
    for (std::size_t k = 0; k < road.points.size(); ++k) {
      const int number = static_cast<int>(k) + 1;
      bool curved = false;
      for (const auto& curve : road.curves) {
        // The curve stands in for the corner it ends at. With a curve from point 1 to point 2,
        // point 1 is kept unless another curve ends there, and the curve's points are added
        // instead of point 2.
        if (curve.b_point == number) {
          pts.insert(pts.end(), curve.curved_points.begin(), curve.curved_points.end());
          curved = true;
        }
      }
      if (!curved) pts.push_back(road.points[k] + road.road_pos);
    }
    loops.push_back(pts);
  }
  for (const auto& g : city().light_groups) {
    for (const auto& post : g.posts) {
      bool passes = false;
      for (const auto& pts : loops) {
        for (std::size_t k = 0; k < pts.size() && !passes; ++k) {
          const Vec3 a = pts[k], b = pts[(k + 1) % pts.size()];
          // Walks the stretch in steps of 2 percent, so a stretch 50 long is tested about every 1.
          // A stop area much shorter than a step could be stepped over. The point is raised by 1
          // to meet the volume above the road.
          for (float t = 0; t <= 1 && !passes; t += 0.02f) {
            passes = inside(post.stop_area, platform::lerp(a, b, t) + Vec3{0, 1, 0});
          }
        }
      }
      EXPECT_TRUE(passes) << "no traffic reaches the light at junction " << g.junction;
    }
  }
}

TEST(CityLayoutTest, TaxiStartsInARightHandLane) {
  const CityLayout& c = city();
  EXPECT_NEAR(right_of_centre(c, c.taxi_start.position, c.taxi_start.yaw), c.lane_offset, 1e-3f);
  // The taxi starts at road level, unlike customer spots, which stand at kerb height.
  EXPECT_EQ(c.taxi_start.position.y, 0);
}

}  // namespace
