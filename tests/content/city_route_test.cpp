// The shipped city's road graph: the greedy walk must reach every finish, and every route the
// taxi service can ask for stays on the streets.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "content/city/city_generator.hpp"
#include "navigation/road_graph.hpp"

namespace {

using content::CityLayout;
using navigation::RoadGraph;
using platform::Vec3;

// Generates the city layout once, at first use, and tests the road graph made from it. The layout
// is shared and read-only, while each test that needs a graph builds its own from the layout's
// points, edges and detours. The tests cover walks between all points, the edges themselves, whole
// paths from customer to destination, and the number of destinations within reach.
const CityLayout& city() {
  static const CityLayout c = content::generate_city(content::kDefaultCitySeed);
  return c;
}

RoadGraph graph() { return RoadGraph(city().way_points, city().edges, city().detours); }

TEST(CityRouteTest, GreedyWalkReachesEveryPointFromEveryPoint) {
  const RoadGraph g = graph();
  const int n = static_cast<int>(city().way_points.size());
  int failures = 0;
  for (int s = 0; s < n; ++s) {
    for (int f = 0; f < n; ++f) {
      // The count rises before it is compared with 5, so the first five missing walks are named
      // and the rest still counted. A walk from a point to itself must not be empty either.
      if (g.walk(s, f).empty() && ++failures <= 5) ADD_FAILURE() << "no walk from " << s << " to " << f;
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(CityRouteTest, EveryPointHasANeighbourAndEdgesJoinKnownPoints) {
  const RoadGraph g = graph();
  const int n = static_cast<int>(city().way_points.size());
  for (int i = 0; i < n; ++i) EXPECT_FALSE(g.neighbours(i).empty()) << i;
  for (const auto& e : city().edges) {
    EXPECT_TRUE(e.A >= 0 && e.A < n && e.B >= 0 && e.B < n && e.A != e.B);
  }
  for (const Vec3& p : city().way_points) EXPECT_EQ(p.y, city().way_points.front().y);
}

TEST(CityRouteTest, EveryRideOfTheServiceBandReachesItsDestinationAlongStreets) {
  const RoadGraph g = graph();
  std::set<std::pair<int, int>> edges;
  for (const auto& e : city().edges) {
    edges.insert({e.A, e.B});
    edges.insert({e.B, e.A});
  }
  int pairs = 0, reached = 0;
  for (const auto& c : city().customer_spots) {
    for (const auto& d : city().destination_spots) {
      const float dist = platform::distance(c.position, d.position);
      if (dist < 300 || dist > 500) continue;
      ++pairs;
      const int s = g.nearest_point(c.position), f = g.nearest_point(d.position);
      const std::vector<int> walk = g.walk(s, f);
      // The pair is already counted, so an unreachable one leaves reached below pairs and fails
      // the last check.
      if (walk.empty()) continue;
      ++reached;
      const std::vector<Vec3> line = g.path(s, f, c.position, d.position);
      // The path is the walk plus the two spots: a walk of 4 points gives 6 positions. The check
      // is fatal because the lines below index from both ends.
      ASSERT_EQ(line.size(), walk.size() + 2);
      for (std::size_t k = 1; k < walk.size(); ++k) {
        EXPECT_TRUE(edges.count({walk[k - 1], walk[k]})) << "segment " << walk[k - 1] << "-" << walk[k];
      }
      // The ends join each spot to a junction of its own street.
      for (auto [spot, point] : {std::pair{line[0], line[1]}, std::pair{line.back(), line[line.size() - 2]}}) {
        // The smaller of the x and z offsets tells how far the spot lies off the street's axis:
        // offsets of 5 and 40 pass, 30 and 30 fail.
        EXPECT_LT(std::min(std::fabs(spot.x - point.x), std::fabs(spot.z - point.z)), 8.0f);
        EXPECT_LT(platform::distance(spot, point), 60.0f);
      }
    }
  }
  RecordProperty("pairs", pairs);
  RecordProperty("reached", reached);
  std::printf("customer-destination pairs 300-500 m apart: %d, reaching: %d\n", pairs, reached);
  // Without a lower bound, the next check would also hold if no pair lay in the band.
  EXPECT_GT(pairs, 500);
  EXPECT_EQ(reached, pairs);
}

int destinations_in_band(Vec3 from) {
  int in_band = 0;
  for (const auto& d : city().destination_spots) {
    const float dist = platform::distance(from, d.position);
    in_band += dist >= 300 && dist <= 500;
  }
  return in_band;
}

TEST(CityRouteTest, EveryCustomerSpotAndJunctionHasDestinationsInTheServiceBand) {
  // Destinations are chosen by their distance from the taxi, which stands near a customer spot
  // or, after a drive, anywhere on the streets.
  for (const auto& c : city().customer_spots) {
    EXPECT_GE(destinations_in_band(c.position), 3) << "customer at " << c.position.x << "," << c.position.z;
  }
  for (const Vec3& j : city().junctions) EXPECT_GE(destinations_in_band(j), 3) << j.x << "," << j.z;
}

}  // namespace
