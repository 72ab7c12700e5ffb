/*
 * Checks the maths of rotations and the pose handling of transforms in a parent tree: conversion
 * to angles and back, world poses through turned and scaled parents, change counting and aiming.
 * Angles are in degrees, forward is +z and up is +y. Apart from the first test, each test makes an
 * engine of its own to create objects, sets poses on their transforms and reads back derived
 * values, compared within a tolerance. Change counting is compared exactly, through version
 * numbers.
 */
#include "platform/core/transform.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/engine.hpp"

using namespace platform;

namespace {

void expect_near(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerAnglesRoundTripInDegrees) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {30, 180, 0}};
  for (Vec3 e : cases) {
    Vec3 back = Quat::euler(e).to_euler();
    // Compares the rotations and not the angles, because different angles can name the same
    // rotation: 350 and -10 degrees about one axis, for example.
    EXPECT_NEAR(angle_between(Quat::euler(back), Quat::euler(e)), 0, 0.1f) << e.x << " " << e.y << " " << e.z;
  }
  expect_near(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());  // yaw turns right
  expect_near(Quat::euler(90, 0, 0) * Vec3::forward(), -Vec3::up());    // pitch looks down
}

TEST(Transform, WorldPoseFollowsParentsAndReparentingKeepsIt) {
  Engine e;
  GameObject& p = e.create_object("P");
  GameObject& c = e.create_object("C", &p.transform());
  p.transform().set_position({10, 0, 0});
  p.transform().set_euler_angles({0, 90, 0});
  p.transform().set_local_scale({2, 2, 2});
  c.transform().set_local_position({0, 0, 1});
  // The local offset (0, 0, 1) is scaled by 2 to (0, 0, 2), turned by the 90 degree yaw to (2, 0,
  // 0) and added to (10, 0, 0).
  expect_near(c.transform().position(), {12, 0, 0});
  expect_near(c.transform().forward(), Vec3::right());
  // Passing true keeps the world pose, so the local values must change instead: without a parent,
  // the child takes over the parent's scale of 2.
  c.transform().set_parent(nullptr, true);
  expect_near(c.transform().position(), {12, 0, 0});
  expect_near(c.transform().local_scale(), {2, 2, 2});
  c.transform().set_parent(&p.transform(), true);
  expect_near(c.transform().local_position(), {0, 0, 1});
  c.transform().set_position({0, 5, 0});
  expect_near(c.transform().position(), {0, 5, 0});

  // A world pose set in one call under a turned, scaled parent; a grandchild follows it.
  GameObject& g = e.create_object("G", &c.transform());
  g.transform().set_local_position({0, 0, 1});
  const auto version = g.transform().version();
  c.transform().set_position_and_rotation({3, 1, 4}, Quat::euler(0, 180, 0));
  expect_near(c.transform().position(), {3, 1, 4});
  expect_near(c.transform().forward(), -Vec3::forward());
  // The grandchild sits 1 ahead of its parent at a world scale of 2, and that parent now faces -z:
  // 4 - 2 = 2. Its own local values were not touched, yet its version must change.
  expect_near(g.transform().position(), {3, 1, 2});
  EXPECT_NE(g.transform().version(), version);
}

// What watches transforms for moves (the physics, the interface's layouts, the renderer's
// matrices) is told of a change only when a value did change, down to its last bit.
TEST(Transform, OnlyARealChangeCountsAsAMove) {
  Engine e;
  GameObject& p = e.create_object("P");
  GameObject& c = e.create_object("C", &p.transform());
  p.transform().set_position_and_rotation({1, 2, 3}, Quat::euler(0, 30, 0));
  c.transform().set_local_position({0, 0, 1});
  struct Row {
    const char* what;
    std::function<void()> set;
    bool moves;
  };
  // The rows share the same two transforms and run in order, so a row starts from what the earlier
  // ones left. The final check relies on this: position (1, 2, 4) with a yaw of 31 degrees.
  const Row rows[] = {
      {"same local position",
       [&] {
         p.transform().set_local_position({1, 2, 3});
       },
       false},
      {"same rotation", [&] { p.transform().set_rotation(Quat::euler(0, 30, 0)); }, false},
      {"same pose",
       [&] {
         p.transform().set_position_and_rotation({1, 2, 3}, Quat::euler(0, 30, 0));
       },
       false},
      {"same scale",
       [&] {
         p.transform().set_local_scale({1, 1, 1});
       },
       false},
      {"minus zero",
       [&] {
         Quat r = Quat::euler(0, 30, 0);
         // Minus zero equals zero under ==, so a plain comparison would miss this change; only the
         // sign bit differs.
         r.x = -0.0f;
         p.transform().set_local_rotation(r);
       },
       true},
      {"new position",
       [&] {
         p.transform().set_position({1, 2, 4});
       },
       true},
      {"new rotation", [&] { p.transform().set_local_rotation(Quat::euler(0, 31, 0)); }, true},
  };
  for (const Row& r : rows) {
    const auto parent = p.transform().version();
    const auto child = c.transform().version();
    r.set();
    EXPECT_EQ(p.transform().version() != parent, r.moves) << r.what;
    EXPECT_EQ(c.transform().version() != child, r.moves) << r.what;
  }
  expect_near(c.transform().position(), {1 + std::sin(31 * kDegToRad), 2, 4 + std::cos(31 * kDegToRad)});
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
  Engine e;
  GameObject& o = e.create_object("O");
  o.transform().set_position({1, 1, 1});
  o.transform().look_at({1, 1, 11});
  expect_near(o.transform().forward(), Vec3::forward());
  o.transform().look_at({-9, 1, 1});
  expect_near(o.transform().forward(), {-1, 0, 0});
  // The direction to the target is (-10, 0, 0). These are compared as plain numbers, so the yaw
  // must be reported as 270 and not as -90.
  expect_near(o.transform().euler_angles(), {0, 270, 0}, 0.01f);
}

}  // namespace
