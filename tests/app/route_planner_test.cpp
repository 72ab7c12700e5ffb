#include "app/route_planner.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

using app::Street;
using platform::Vec3;

namespace {

// A grid of 100 m blocks: junctions at x, z = 0, 100, 200, 300.
std::vector<Street> grid(bool busy = false) {
  std::vector<Street> streets;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 3; ++j) {
      float a = 100.0f * static_cast<float>(i), b = 100.0f * static_cast<float>(j);
      streets.push_back({{a, 0, b}, {a, 0, b + 100}, busy});  // along Z
      streets.push_back({{b, 0, a}, {b + 100, 0, a}, busy});  // along X
    }
  }
  return streets;
}

float length(const std::vector<Vec3>& route) {
  float sum = 0;
  for (std::size_t i = 1; i < route.size(); ++i) sum += distance(route[i - 1], route[i]);
  return sum;
}

// The route's corners: the points where its direction changes, with both ends.
std::vector<Vec3> corners(const std::vector<Vec3>& route) {
  std::vector<Vec3> out;
  for (std::size_t i = 0; i < route.size(); ++i) {
    if (i == 0 || i + 1 == route.size()) {
      out.push_back(route[i]);
      continue;
    }
    Vec3 a = (route[i] - route[i - 1]).normalized(), b = (route[i + 1] - route[i]).normalized();
    if (dot(a, b) < 0.99f) out.push_back(route[i]);
  }
  return out;
}

int turns(const std::vector<Vec3>& route) {
  int n = 0;
  for (std::size_t i = 1; i + 1 < route.size(); ++i) {
    Vec3 a = (route[i] - route[i - 1]).normalized(), b = (route[i + 1] - route[i]).normalized();
    if (dot(a, b) < 0.85f) ++n;
  }
  return n;
}

struct PlanRow {
  const char* what;
  Vec3 from, heading, stop;
  std::vector<Vec3> corners;  // where the route wanted turns
  bool busy = true;           // traffic in every street
};

void PrintTo(const PlanRow& row, std::ostream* os) { *os << row.what; }

class PlanRoute : public ::testing::TestWithParam<PlanRow> {};

TEST_P(PlanRoute, TakesTheQuickestWayByRoad) {
  const PlanRow& row = GetParam();
  EXPECT_EQ(corners(app::plan_route(grid(row.busy), row.from, row.heading, row.stop)), row.corners) << row.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlanRoute,
    ::testing::Values(
        PlanRow{"a stop ahead in the same street", {0, 0, 20}, {0, 0, 1}, {2, 0, 70}, {{0, 0, 20}, {2, 0, 70}}},
        PlanRow{"round one corner", {0, 0, 20}, {0, 0, 1}, {150, 0, 98}, {{0, 0, 20}, {0, 0, 100}, {150, 0, 98}}},
        // Straight on and one turn, not the staircase of equal length that turns at every junction.
        PlanRow{"one turn in place of many",
                {0, 0, 10},
                {0, 0, 1},
                {302, 0, 250},
                {{0, 0, 10}, {0, 0, 200}, {300, 0, 200}, {302, 0, 250}}},
        // Behind the car and close: turning round in the street beats going round the block.
        PlanRow{"turn round for a stop just behind", {0, 0, 60}, {0, 0, 1}, {-2, 0, 30}, {{0, 0, 60}, {-2, 0, 30}}},
        // Behind the car but far along a street ahead: go on and round rather than turn.
        PlanRow{"go round rather than turn for a far stop",
                {0, 0, 90},
                {0, 0, 1},
                {98, 0, 10},
                {{0, 0, 90}, {0, 0, 100}, {100, 0, 100}, {98, 0, 10}}},
        // Traffic keeps to the right: the car turns round to reach the far kerb on its side
        // rather than crossing the oncoming lane to it.
        // Mid-block, crossing the oncoming lane to the far kerb beats turning round for it; near
        // a junction the crossing would be in the junction, so the car turns round there.
        PlanRow{"a stop on the far kerb mid-block", {0, 0, 20}, {0, 0, 1}, {-2, 0, 50}, {{0, 0, 20}, {-2, 0, 50}}},
        PlanRow{"a stop on the far kerb near the junction ahead",
                {0, 0, 20},
                {0, 0, 1},
                {-2, 0, 70},
                {{0, 0, 20}, {0, 0, 100}, {-2, 0, 70}}},
        // Without traffic there is no lane to cross: straight across to it.
        PlanRow{"a stop on the far kerb of a quiet street",
                {0, 0, 20},
                {0, 0, 1},
                {-2, 0, 70},
                {{0, 0, 20}, {-2, 0, 70}},
                false}));

// Two ways of the same length and the same turns, north then east along z = 200 or along
// z = 100: the one without the traffic, or without the lights, is taken.
struct QuietRow {
  const char* what;
  bool busy_z200;
  std::vector<Vec3> lights;
};

void PrintTo(const QuietRow& row, std::ostream* os) { *os << row.what; }

class PlanQuietRoute : public ::testing::TestWithParam<QuietRow> {};

TEST_P(PlanQuietRoute, KeepsOutOfTheTrafficAndTheLights) {
  const QuietRow& row = GetParam();
  std::vector<Street> streets = grid();
  for (Street& st : streets) st.busy = row.busy_z200 && st.a.z == 200 && st.b.z == 200;
  const Vec3 from{0, 0, 10}, stop{302, 0, 250};
  EXPECT_EQ(corners(app::plan_route(streets, from, {0, 0, 1}, stop, row.lights)),
            (std::vector<Vec3>{from, {0, 0, 100}, {300, 0, 100}, stop}))
      << row.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlanQuietRoute,
    ::testing::Values(QuietRow{"traffic along z = 200", true, {}},
                      QuietRow{"lights at (0, 200)", false, {{-6, 0, 192}}},
                      QuietRow{"lights at (300, 200) too, passed either way", false, {{-6, 0, 192}, {306, 0, 208}}}));

TEST(PlanRoute, TradesAtMostATurnRoundOfDistanceForFewerTurns) {
  // From every junction of the grid, facing north, to a stop mid-street: the plan never drives
  // farther than the city-block distance by more than a turn round is worth, and a turn round is
  // worth more than going round a block, at four turns.
  const std::vector<Street> streets = grid();
  const Vec3 stop{200, 0, 150};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      Vec3 from{100.0f * static_cast<float>(i), 0, 100.0f * static_cast<float>(j)};
      std::vector<Vec3> route = app::plan_route(streets, from, {0, 0, 1}, stop);
      ASSERT_GE(route.size(), 2u);
      EXPECT_EQ(route.front(), from);
      EXPECT_EQ(route.back(), stop);
      float manhattan = std::fabs(from.x - stop.x) + std::fabs(from.z - stop.z);
      EXPECT_LE(length(route), manhattan + app::RouteCosts{}.turn_round + 1e-3f) << from.x << "," << from.z;
      EXPECT_LE(turns(route), 4) << from.x << "," << from.z;
    }
  }
}

// A far-kerb stop is reached in the car's own lane until 12 m short of it, and left back into
// that lane within 12 m; the points put in lie on the centre line, for the follower to move
// into the lane. Stops on the near side, too close to cross in the room, and a start that turns
// round are left as planned.
TEST(FarKerb, CrossesTheOncomingLaneOnlyNearTheStop) {
  const std::vector<Street> streets = grid();
  struct Row {
    const char* what;
    std::vector<Vec3> route, shaped;
  };
  for (const Row& row : {Row{"far kerb", {{0, 0, 20}, {-2, 0, 70}}, {{0, 0, 20}, {0, 0, 58}, {-2, 0, 70}}},
                         Row{"near kerb", {{0, 0, 20}, {2, 0, 70}}, {{0, 0, 20}, {2, 0, 70}}},
                         Row{"no room", {{0, 0, 60}, {-2, 0, 70}}, {{0, 0, 60}, {-2, 0, 70}}}}) {
    std::vector<Vec3> route = row.route;
    app::keep_lane_to_far_kerb(route, streets, 2, 12);
    EXPECT_EQ(route, row.shaped) << row.what;
  }
  struct Start {
    const char* what;
    Vec3 from, heading;
    std::vector<Vec3> shaped;
  };
  for (const Start& row :
       {Start{"at the far kerb", {-2, 0, 20}, {0, 0, 1}, {{-2, 0, 20}, {0, 0, 32}, {0, 0, 100}}},
        Start{"in its own lane", {2, 0, 20}, {0, 0, 1}, {{2, 0, 20}, {0, 0, 100}}},
        Start{"turning round, into the lane it stands in", {-2, 0, 20}, {0, 0, -1}, {{-2, 0, 20}, {0, 0, 100}}}}) {
    std::vector<Vec3> route{row.from, {0, 0, 100}};
    app::back_to_own_lane(route, streets, row.heading, 2, 12);
    EXPECT_EQ(route, row.shaped) << row.what;
  }
}

// From a forecourt 20 m off the street the route goes out onto the street first; from the
// street itself it is left as planned.
TEST(OutOntoTheStreet, LeavesAForecourtAbreastOfTheCarNotAcrossThePavement) {
  const std::vector<Street> streets = grid();
  std::vector<Vec3> route{{20, 0, 50}, {0, 0, 100}};
  app::out_onto_the_street(route, streets, 5);
  EXPECT_EQ(route, (std::vector<Vec3>{{20, 0, 50}, {0, 0, 50}, {0, 0, 100}}));
  route = {{2, 0, 50}, {0, 0, 100}};
  app::out_onto_the_street(route, streets, 5);
  EXPECT_EQ(route, (std::vector<Vec3>{{2, 0, 50}, {0, 0, 100}}));
}

TEST(PlanRoute, WithoutStreetsTheStraightLine) {
  EXPECT_EQ(app::plan_route({}, {0, 0, 0}, {0, 0, 1}, {5, 0, 5}), (std::vector<Vec3>{{0, 0, 0}, {5, 0, 5}}));
}

}  // namespace
