// Dynamic bodies sleep and wake as islands: what touches a waking body wakes with it, among many
// still colliders that take no part.
#include <gtest/gtest.h>

#include <string>

#include "physics_fixture.hpp"

namespace physics_test {
namespace {

using platform::Vec3;

TEST_F(PhysicsTest, BodiesSleepAndWakeTogetherWithWhatTheyRestOn) {
  box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  for (int i = 0; i < 200; ++i) box("Post" + std::to_string(i), {-19.0f + 0.19f * i, 1, 15}, {0.1f, 2, 0.1f});
  auto& lower = body(box("Lower", {0, 0.5f, 0}, {1, 1, 1}));
  auto& upper = body(box("Upper", {0, 1.5f, 0}, {1, 1, 1}));
  auto& apart = body(box("Apart", {6, 0.5f, 0}, {1, 1, 1}));
  step(200);
  ASSERT_TRUE(lower.is_sleeping());
  ASSERT_TRUE(upper.is_sleeping());
  ASSERT_TRUE(apart.is_sleeping());

  // A crate dropped on the stack wakes both of its crates, and not the one standing apart.
  auto& dropped = body(box("Dropped", {0, 4, 0}, {1, 1, 1}));
  step(40);
  EXPECT_FALSE(lower.is_sleeping());
  EXPECT_FALSE(upper.is_sleeping());
  EXPECT_TRUE(apart.is_sleeping());
  step(300);
  EXPECT_TRUE(dropped.is_sleeping());
  EXPECT_NEAR(dropped.transform().position().y, 2.5f, 0.1f);

  // Kinematic for a while and dynamic again, a crate still falls asleep with its island.
  upper.set_kinematic(true);
  step(10);
  upper.set_kinematic(false);
  dropped.wake_up();
  step(300);
  EXPECT_TRUE(upper.is_sleeping());
  EXPECT_TRUE(dropped.is_sleeping());
  EXPECT_NEAR(dropped.transform().position().y, 2.5f, 0.1f);
}

}  // namespace
}  // namespace physics_test
