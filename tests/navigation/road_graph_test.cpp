/*
 * Tests navigation::RoadGraph, which turns numbered points and two-way edges into a route line. A
 * walk steps from each point to the neighbour nearest the finish and comes back empty if it
 * doesn't arrive within 100 steps. Detour rules then insert further points into the walk, and the
 * exact start and finish positions are put round the result. A route picks the points nearest to
 * its two positions first, and becomes a straight line when the walk fails.
 */
#include "navigation/road_graph.hpp"

#include <gtest/gtest.h>

#include <vector>

using navigation::DetourRule;
using navigation::Edge;
using navigation::RoadGraph;
using platform::Vec3;

namespace {

// The eight detour rules of a hand-made city graph, in table order.
const std::vector<DetourRule> kCityDetours = {
    {24, 130, 25, 128}, {130, 90, 131, 91}, {29, 120, 28, 122}, {120, 40, 121, 41},
    {149, 54, 143, 43}, {149, 60, 148, 62}, {144, 70, 145, 68}, {144, 119, 133, 113},
};

// A chain 0 - 1 - ... - n along X, one metre apart.
RoadGraph chain(int n) {
  // Gives n + 1 points and n edges, so walking from 0 to n takes exactly n steps.
  std::vector<Vec3> points;
  std::vector<Edge> edges;
  for (int i = 0; i <= n; ++i) {
    points.push_back({static_cast<float>(i), 0, 0});
    if (i > 0) edges.emplace_back(i - 1, i);
  }
  return RoadGraph(points, edges);
}

TEST(RoadGraphTest, EdgeStartsEmptyAndStoresBothEnds) {
  EXPECT_EQ(Edge().A, -1);
  EXPECT_EQ(Edge().B, -1);
  EXPECT_EQ(Edge(3, 9), (Edge{3, 9}));
  EXPECT_EQ(Edge(3, 9).B, 9);
}

TEST(RoadGraphTest, NeighboursFollowEdgeOrderWithDuplicates) {
  RoadGraph g({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {{2, 1}, {1, 3}, {0, 1}, {1, 3}, {2, 2}});
  // Each edge that touches point 1 adds its other end, whichever side point 1 is on: {2, 1} gives
  // 2, {1, 3} gives 3, {0, 1} gives 0 and the repeated {1, 3} gives 3 again.
  EXPECT_EQ(g.neighbours(1), (std::vector<int>{2, 3, 0, 3}));
  EXPECT_EQ(g.neighbours(2), (std::vector<int>{1, 2})) << "a self edge counts once";
  EXPECT_TRUE(g.neighbours(7).empty());
}

TEST(RoadGraphTest, NearestPointUsesGroundPlaneAndLowestNumberOnTie) {
  // Point 1 sits exactly at the query, but the query takes point 0's height, 50 below it.
  RoadGraph heights({{10, 0, 0}, {0, 50, 0}, {0, 0, 11}}, {{0, 1}, {1, 2}});
  // Seen from (0, 0, 0) the distances are 10, 50 and 11, so point 0 wins. The points keep their
  // own heights in the measure; only the query's height is replaced.
  EXPECT_EQ(heights.nearest_point({0, 50, 0}), 0);
  RoadGraph tie({{-5, 0, 0}, {5, 0, 0}, {0, 0, 5}}, {{0, 1}, {1, 2}});
  EXPECT_EQ(tie.nearest_point({0, 0, 0}), 0);
  RoadGraph late_tie({{9, 0, 9}, {0, 0, 5}, {5, 0, 0}}, {{0, 1}, {1, 2}});
  // Points 1 and 2 are both 5 away. The first one found stays, so a later point has to be strictly
  // nearer to replace it.
  EXPECT_EQ(late_tie.nearest_point({0, 0, 0}), 1);
}

// An empty walk as the expected result means that the finish isn't reached.
struct WalkCase {
  const char* name;
  std::vector<Vec3> points;
  std::vector<Edge> edges;
  int start, finish;
  std::vector<int> walk;
};

class WalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkTest, GreedyDescent) {
  const WalkCase& c = GetParam();
  RoadGraph g(c.points, c.edges);
  EXPECT_EQ(g.walk(c.start, c.finish), c.walk);
}

// In the dead-end case point 1 is 10 from the finish and point 2 about 22.4, so the walk picks 1,
// whose one neighbour is 0, and from there picks 1 again. It doesn't avoid points it has visited;
// the step limit is what ends it.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalkTest,
    ::testing::Values(
        // Square 0(0,0) 1(10,0) 2(10,10) 3(0,10), finish 2 from 0: 1 and 3 are equally near 2,
        // the earlier neighbour (from the first edge) wins.
        WalkCase{"TieTakesFirstNeighbour",
                 {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}},
                 {{0, 3}, {0, 1}, {1, 2}, {3, 2}},
                 0,
                 2,
                 {0, 3, 2}},
        WalkCase{"TieOrderFromEdges",
                 {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}},
                 {{0, 1}, {0, 3}, {1, 2}, {3, 2}},
                 0,
                 2,
                 {0, 1, 2}},
        // Start equals finish: one step to the neighbour nearest to it, then back.
        WalkCase{"SamePointStepsOutAndBack", {{0, 0, 0}, {4, 0, 0}, {0, 0, 9}}, {{0, 2}, {0, 1}}, 0, 0, {0, 1, 0}},
        // 1 is nearer the finish but a dead end: the walk swings 0, 1, 0, 1 ... and gives up.
        WalkCase{"DeadEndOscillatesToLimit",
                 {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {20, 0, 10}, {20, 0, 0}},
                 {{0, 1}, {0, 2}, {2, 3}, {3, 4}},
                 0,
                 4,
                 {}},
        WalkCase{"LonePointCannotWalk", {{0, 0, 0}, {5, 0, 0}}, {{1, 1}}, 0, 1, {}},
        WalkCase{"FinishOutsideListNeverReached", {{0, 0, 0}, {5, 0, 0}}, {{0, 1}}, 0, 9, {}}),
    [](const auto& row) { return row.param.name; });

TEST(RoadGraphTest, HundredStepsIsTheLimit) {
  RoadGraph g = chain(101);
  // The start counts as a point but not as a step, so 100 steps give 101 points. Point 101 needs
  // one step more, and the result is empty rather than a partial walk.
  std::vector<int> hundred = g.walk(0, 100);
  ASSERT_EQ(hundred.size(), 101u);
  EXPECT_EQ(hundred.back(), 100);
  EXPECT_TRUE(g.walk(0, 101).empty());
}

TEST(RoadGraphTest, FailedWalkGivesTheStraightTwoPointLine) {
  RoadGraph g({{0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {20, 0, 10}, {20, 0, 0}}, {{0, 1}, {0, 2}, {2, 3}, {3, 4}});
  const Vec3 start{-1, 0.5f, 0}, finish{21, 0.2f, 0};
  // The graph is the dead-end one from the walk cases, with point 0 nearest the start and point 4
  // nearest the finish. Both positions come back with their own heights.
  EXPECT_EQ(g.route(start, finish), (std::vector<Vec3>{start, finish}));
}

TEST(RoadGraphTest, SameNearestPointGivesOutAndBackLine) {
  RoadGraph g({{0, 1, 0}, {4, 1, 0}, {0, 1, 9}}, {{0, 2}, {0, 1}});
  // Both positions are nearest point 0, so the walk is 0, 1, 0 and the line goes out to point 1,
  // which is nearer than point 2, and back.
  const Vec3 start{-1, 0, 0}, finish{0, 0, -2};
  EXPECT_EQ(g.route(start, finish), (std::vector<Vec3>{start, {0, 1, 0}, {4, 1, 0}, {0, 1, 0}, finish}));
}

struct DetourCase {
  const char* name;
  std::vector<int> walk;
  std::vector<int> detoured;
};

class CityDetourTest : public ::testing::TestWithParam<DetourCase> {};

// A rule looks for its first two numbers side by side in the walk and puts the last two between
// them. The rule {24, 130, 25, 128} turns 24, 130 into 24, 25, 128, 130; met the other way round,
// 130, 24 becomes 130, 128, 25, 24.
TEST_P(CityDetourTest, RulesApplyInTableOrder) {
  // The graph has no points or edges here, as the rules work on point numbers alone.
  RoadGraph g({}, {}, kCityDetours);
  EXPECT_EQ(g.apply_detours(GetParam().walk), GetParam().detoured);
}

// Both numbers of a pair have to be neighbours in the walk: 130, 9, 24 stays as it is, and in 40,
// 1, 120, 40 the 40 at the front is passed over for the one right after 120.
INSTANTIATE_TEST_SUITE_P(
    Cases, CityDetourTest,
    ::testing::Values(DetourCase{"Forward", {5, 24, 130, 7}, {5, 24, 25, 128, 130, 7}},
                      DetourCase{"Backward", {7, 130, 24, 5}, {7, 130, 128, 25, 24, 5}},
                      DetourCase{"SecondRule", {3, 130, 90, 2}, {3, 130, 131, 91, 90, 2}},
                      DetourCase{"TwoRulesOnOneWalk", {24, 130, 90}, {24, 25, 128, 130, 131, 91, 90}},
                      DetourCase{"BackwardPairs", {90, 130, 24, 5}, {90, 91, 131, 130, 128, 25, 24, 5}},
                      DetourCase{"OnlyOneOfThePair", {24, 7, 9}, {24, 7, 9}},
                      DetourCase{"FirstPointIsLast", {130, 9, 24}, {130, 9, 24}},
                      DetourCase{"AdjacentPairWinsOverEarlierB", {40, 1, 120, 40}, {40, 1, 120, 121, 41, 40}},
                      DetourCase{"EmptyWalk", {}, {}}),
    [](const auto& row) { return row.param.name; });

TEST(RoadGraphTest, EachRuleSeesTheInsertionsOfTheRulesBefore) {
  // The second rule only finds its pair because the first one inserted 10 right after 1.
  RoadGraph g({}, {}, {{1, 2, 10, 11}, {1, 10, 20, 21}});
  // The first rule makes 1, 10, 11, 2 and the second then finds 1, 10 and makes 1, 20, 21, 10, 11,
  // 2. With the rules swapped, the second pair wouldn't exist yet when it is looked for.
  EXPECT_EQ(g.apply_detours({1, 2}), (std::vector<int>{1, 20, 21, 10, 11, 2}));
}

TEST(RoadGraphTest, PathIsStartThenDetouredPointsThenFinish) {
  // 0 (0,0) - 1 (10,0) - 2 (20,0); a rule routes 0 -> 1 over 3 and 4.
  RoadGraph g({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {3, 0, 3}, {7, 0, 3}}, {{0, 1}, {1, 2}}, {{0, 1, 3, 4}});
  // The walk 0, 1, 2 becomes 0, 3, 4, 1, 2. Points 3 and 4 have no edges, so a rule can lead over
  // points that a walk could not reach.
  EXPECT_EQ(g.path(0, 2, {-1, 0, 0}, {21, 0, 0}),
            (std::vector<Vec3>{{-1, 0, 0}, {0, 0, 0}, {3, 0, 3}, {7, 0, 3}, {10, 0, 0}, {20, 0, 0}, {21, 0, 0}}));
}

}  // namespace
