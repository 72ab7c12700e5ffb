#include "app/route_follower.hpp"

#include <gtest/gtest.h>

#include <cmath>

using app::CarState;
using app::RouteFollower;
using platform::Vec3;

namespace {

// An L-shaped street: 100 m north, then 60 m east.
RouteFollower l_route() {
  RouteFollower f;
  f.set_route({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}, {30, 0, 100}, {60, 0, 100}});
  return f;
}

TEST(RouteFollower, SteersTowardTheRouteAndSlowsForTheCornerAndTheStop) {
  RouteFollower f = l_route();
  struct Row {
    Vec3 pos;
    Vec3 fwd;
    float speed;
    bool steer_right;
  };
  const Row rows[] = {
      {{-3, 0, 10}, {0, 0, 1}, 8, true},  // left of the street: steer right
      {{3, 0, 10}, {0, 0, 1}, 8, false},  // right of it: steer left
      {{0, 0, 92}, {0, 0, 1}, 6, true},   // at the corner: turn east (right)
  };
  for (const Row& r : rows) {
    app::DriveCommand c = f.update({r.pos, r.fwd, r.speed});
    EXPECT_EQ(c.steer > 0, r.steer_right) << r.pos.x << "," << r.pos.z;
  }
  float straight = f.target_speed({0, 0, 20});
  float before_corner = f.target_speed({0, 0, 85});
  float before_stop = f.target_speed({52, 0, 100});
  EXPECT_GT(straight, before_corner);
  EXPECT_GT(before_corner, before_stop);
  EXPECT_NEAR(f.remaining_distance({0, 0, 20}), 140, 0.5);
}

// The corner to signal: its side, and only once it is near and until it is passed.
TEST(RouteFollower, TheNextTurnIsSignedBySideAndSeenWithinItsSpan) {
  RouteFollower right = l_route();
  EXPECT_EQ(right.next_turn({0, 0, 40}, 30, 45), 0) << "60 m before the corner";
  EXPECT_NEAR(right.next_turn({0, 0, 80}, 30, 45), 90, 0.5) << "east after north is a right turn";
  EXPECT_EQ(right.next_turn({20, 0, 100}, 30, 45), 0) << "behind";
  EXPECT_EQ(right.next_turn({0, 0, 80}, 30, 95), 0) << "not as sharp as asked";
  RouteFollower left;
  left.set_route({{0, 0, 0}, {0, 0, 100}, {-60, 0, 100}});
  EXPECT_NEAR(left.next_turn({0, 0, 80}, 30, 45), -90, 0.5);
}

TEST(RouteFollower, HoldsTheCarInsideTheStopRadiusAndBrakesWhenTooFast) {
  RouteFollower f = l_route();
  app::DriveCommand at_stop = f.update({{57, 0, 101}, {1, 0, 0}, 0.5f});
  EXPECT_TRUE(at_stop.brake);
  EXPECT_FALSE(at_stop.gas);
  app::DriveCommand racing = f.update({{45, 0, 100}, {1, 0, 0}, 15});
  EXPECT_TRUE(racing.brake);
  EXPECT_FALSE(racing.gas);
  app::DriveCommand slow = f.update({{0, 0, 10}, {0, 0, 1}, 1});
  EXPECT_TRUE(slow.gas);
}

// A route that starts off to the side of a car under way: above corner speed it brakes with the
// wheels only part way round instead of at full lock on the handbrake; slow, it turns at full lock.
TEST(RouteFollower, FarOffTheRouteAtSpeedItBrakesBeforeSteeringHard) {
  RouteFollower f;
  f.set_route({{0, 0, 0}, {60, 0, 0}});
  struct Row {
    Vec3 fwd;
    float speed;
    float most_steer;
    bool braking;
  };
  const Row rows[] = {
      {{0, 0, 1}, 12, RouteFollower::kBrakingSteer, true},  // heading north, the route runs east
      {{0, 0, 1}, 3, 1, false},                             // slow: full lock
      {{1, 0, 0}, 12, 1, false},                            // along the route: as ever
  };
  for (const Row& r : rows) {
    app::DriveCommand c = f.update({{5, 0, 0}, r.fwd, r.speed});
    EXPECT_LE(std::fabs(c.steer), r.most_steer + 1e-4f) << r.speed;
    EXPECT_EQ(c.brake, r.braking) << r.speed;
    EXPECT_TRUE(!r.braking || !c.gas) << r.speed;
  }
  EXPECT_GT(f.update({{5, 0, 0}, {0, 0, 1}, 3}).steer, 0.9f) << "slow, it turns hard toward the route";
}

TEST(RouteFollower, NoRouteMeansStandStill) {
  RouteFollower f;
  f.set_route({{1, 0, 1}, {1, 0, 1}});
  EXPECT_FALSE(f.has_route());
  EXPECT_TRUE(f.update({{0, 0, 0}, {0, 0, 1}, 0}).brake);
}

}  // namespace

namespace {

TEST(KerbsideStop, StopsInTheLaneOnTheCustomersSideOfTheNearestStreet) {
  // A junction at the origin with streets west and north; customers on either pavement.
  std::vector<app::Street> streets = {{{0, 0, 0}, {-100, 0, 0}}, {{0, 0, 0}, {0, 0, 100}}};
  Vec3 south = app::kerbside_stop(streets, {-65, 0, -5}, 2);
  EXPECT_NEAR(south.x, -65, 1e-4);
  EXPECT_NEAR(south.z, -2, 1e-4);
  Vec3 north = app::kerbside_stop(streets, {-30, 0, 6}, 2);
  EXPECT_NEAR(north.z, 2, 1e-4);
  Vec3 east = app::kerbside_stop(streets, {5.5f, 0, 60}, 2);  // beside the north street
  EXPECT_NEAR(east.x, 2, 1e-4);
  EXPECT_NEAR(east.z, 60, 1e-4);
}

}  // namespace
