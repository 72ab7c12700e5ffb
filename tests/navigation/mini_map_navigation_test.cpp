// The route component in a running scene: it owns its line and draws the walk through the
// way point objects where they stand.
#include "navigation/mini_map_navigation.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/render/line_renderer.hpp"
#include "support/test_engine.hpp"

namespace {

using navigation::MiniMapNavigation;
using platform::Vec3;

struct MiniMapNavigationTest : ::testing::Test {
  platform::Engine engine;

  // A bent road 0 (0,0) - 1 (10,0) - 2 (10,10) with a dead end 3 (-10,0) off point 0.
  MiniMapNavigation& build() {
    engine.begin_build();
    platform::GameObject& root = engine.create_object("MiniMapNavigation");
    // Only the renderer is added here; _line isn't assigned, so the test can check that the
    // component finds the line on its own object.
    root.add_component<platform::LineRenderer>();
    auto& nav = root.add_component<MiniMapNavigation>();
    for (Vec3 p : {Vec3{0, 1, 0}, Vec3{10, 1, 0}, Vec3{10, 1, 10}, Vec3{-10, 1, 0}}) {
      platform::GameObject& point = engine.create_object("Point", &root.transform());
      point.transform().set_position(p);
      nav._points.push_back(&point);
    }
    // The edge order is part of the expected results: {0, 1} stands before {0, 3}, so the
    // neighbours of point 0 are listed as 1, 3.
    nav._edges = {{0, 1}, {1, 2}, {0, 3}};
    engine.end_build();
    return nav;
  }
};

TEST_F(MiniMapNavigationTest, RegistersTakesItsLineAndDrawsTheRoute) {
  MiniMapNavigation& nav = build();
  ASSERT_EQ(MiniMapNavigation::instance.get(), &nav);
  platform::LineRenderer* line = nav._line.get();
  ASSERT_NE(line, nullptr);
  // The start lies nearest point 0 and the finish nearest point 2. The line therefore runs from
  // the exact start through points 0, 1 and 2, at their own height of 1, to the exact finish.
  nav.Nav({-1, 0, -1}, {11, 0, 11});
  EXPECT_EQ(line->positions(), (std::vector<Vec3>{{-1, 0, -1}, {0, 1, 0}, {10, 1, 0}, {10, 1, 10}, {11, 0, 11}}));
  EXPECT_EQ(nav.GetNeighborPoints(0), (std::vector<int>{1, 3}));
  EXPECT_EQ(nav.FindPathInTwoNode(3, 2), (std::vector<int>{3, 0, 1, 2}));
  // Users clear the route by emptying the line.
  line->set_position_count(0);
  EXPECT_EQ(line->position_count(), 0);

  engine.destroy(nav.game_object());
  engine.run_frame(0.02f);
  EXPECT_FALSE(MiniMapNavigation::instance);
}

TEST_F(MiniMapNavigationTest, FollowsMovedPointsAndSkipsDestroyedOnes) {
  MiniMapNavigation& nav = build();
  platform::GameObject* moved = nav._points[2].get();
  ASSERT_NE(moved, nullptr);
  moved->transform().set_position({30, 1, 30});
  // Point 2 is found at its new place, about 2.2 away on the ground, so positions are read from
  // the objects and not kept from the build.
  EXPECT_EQ(nav.GetNearestPos({29, 0, 28}), 2);
  engine.destroy(*moved);
  engine.run_frame(0.02f);
  // The destroyed point keeps its slot in the list. The others keep their numbers, and point 1 is
  // now the nearest of those left.
  EXPECT_EQ(nav.GetNearestPos({29, 0, 28}), 1);
  EXPECT_TRUE(nav.FindPathInTwoNode(0, 2).empty());
  EXPECT_EQ(nav.GetPath(0, 2, {0, 0, 0}, {30, 0, 30}), (std::vector<Vec3>{{0, 0, 0}, {30, 0, 30}}))
      << "a walk toward a point that is gone gives the straight two-point line";
}

}  // namespace
