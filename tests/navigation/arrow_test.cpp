// The guide arrow in the running loop: it aims at its target and its model bobs in game time.
#include "navigation/arrow.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "navigation/arrow_animation.hpp"
#include "platform/core/engine.hpp"
#include "support/test_engine.hpp"

namespace {

using navigation::Arrow;
using navigation::ArrowAnimation;
using platform::Vec3;

struct ArrowTest : ::testing::Test {
  platform::Engine engine;
  Arrow* arrow = nullptr;
  ArrowAnimation* bob = nullptr;
  platform::GameObject* customer = nullptr;
  platform::GameObject* destination = nullptr;

  void SetUp() override {
    engine.begin_build();
    platform::GameObject& a = engine.create_object("Arrow");
    a.transform().set_position({0, 2, 0});
    arrow = &a.add_component<Arrow>();
    platform::GameObject& model = engine.create_object("ArrowModel", &a.transform());
    bob = &model.add_component<ArrowAnimation>();
    customer = &engine.create_object("Customer");
    customer->transform().set_position({10, 0.65f, 0});
    destination = &engine.create_object("Destination");
    destination->transform().set_position({0, 0.65f, -20});
    engine.end_build();
  }
  Vec3 model_local() const { return bob->transform().local_position(); }
};

void expect_near(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(ArrowTest, StaysStillWithoutTargetThenAimsAboveIt) {
  engine.run_frame(0.02f);
  expect_near(arrow->transform().forward(), {0, 0, 1});
  arrow->Target = customer;
  engine.run_frame(0.02f);
  // The customer stands at 0.65; raised by 1.35 the aim point is level with the arrow.
  expect_near(arrow->transform().forward(), Vec3{1, 0, 0});
}

TEST_F(ArrowTest, BobsFortyFiveCentimetresEachWayInGameTime) {
  float lowest = 0, highest = 0;
  for (int frame = 0; frame < 120; ++frame) {
    engine.run_frame(0.02f);
    lowest = std::min(lowest, model_local().z);
    highest = std::max(highest, model_local().z);
  }
  // At 50 frames a second: 15 steps of 3 cm back, then swings of 16 steps each way.
  EXPECT_NEAR(lowest, -0.45f, 1e-3f);
  EXPECT_NEAR(highest, 0.03f, 1e-3f);
  EXPECT_NEAR(model_local().x, 0, 1e-5f);
}

TEST_F(ArrowTest, FrozenGameStopsTheBobbingButNotTheAim) {
  arrow->Target = customer;
  testing_support::run_frames(engine, 7, 0.02f);
  const Vec3 frozen = model_local();
  const float timer = bob->timer, direction = bob->direction;
  engine.set_time_scale(0);
  arrow->Target = destination;
  testing_support::run_frames(engine, 30, 0.02f);
  EXPECT_EQ(model_local(), frozen);
  EXPECT_EQ(bob->timer, timer);
  EXPECT_EQ(bob->direction, direction);
  expect_near(arrow->transform().forward(), Vec3{0, 0, -1});
}

TEST_F(ArrowTest, DirectionFlipsToPlusFromAnyOtherValue) {
  bob->direction = 2;
  bob->timer = 0.29f;
  engine.run_frame(0.02f);
  EXPECT_EQ(bob->direction, 0.3f);
  EXPECT_EQ(bob->timer, 0);
  bob->timer = 0.29f;
  engine.run_frame(0.02f);
  EXPECT_EQ(bob->direction, -0.3f);
}

}  // namespace
