// The guide arrow in the running loop: it aims at its target and its model bobs in game time.
#include "navigation/arrow.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "navigation/arrow_animation.hpp"
#include "navigation/arrow_model.hpp"
#include "navigation/arrow_tilt.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh.hpp"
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

// The model as the taxi carries it: the tip leads, the head is the broad end, and the outline is
// a hull round the arrow that faces inwards (facing out, it would hide the arrow in black).
TEST(ArrowModel, TheHeadLeadsAndTheOutlineHullsTheArrowFacingIn) {
  const std::shared_ptr<platform::Mesh> mesh = navigation::guide_arrow_mesh();
  ASSERT_EQ(mesh->sub_meshes().size(), 2u);
  const auto& pos = mesh->positions();
  const auto& idx = mesh->indices();
  struct Extent {
    float min_z = 1e9f, max_z = -1e9f, front_width = 0, back_width = 0, max_x = 0, max_y = 0;
  };
  Extent parts[2];
  for (std::size_t s = 0; s < 2; ++s) {
    const platform::Mesh::SubMesh sub = mesh->sub_meshes()[s];
    Extent& e = parts[s];
    for (std::uint32_t i = sub.first_index; i < sub.first_index + sub.index_count; i += 3) {
      const Vec3 a = pos[idx[i]], b = pos[idx[i + 1]], c = pos[idx[i + 2]];
      for (const Vec3& p : {a, b, c}) {
        e.min_z = std::min(e.min_z, p.z);
        e.max_z = std::max(e.max_z, p.z);
        e.max_x = std::max(e.max_x, std::fabs(p.x));
        e.max_y = std::max(e.max_y, std::fabs(p.y));
        (p.z > 0 ? e.front_width : e.back_width) = std::max(p.z > 0 ? e.front_width : e.back_width, std::fabs(p.x));
      }
      // Away from the arrow's axis, or back along it for the caps at the tail.
      const Vec3 centroid = (a + b + c) * (1.0f / 3);
      const Vec3 out =
          std::fabs(centroid.x) + std::fabs(centroid.y) < 1e-3f ? Vec3{0, 0, -1} : Vec3{centroid.x, centroid.y, 0};
      const float facing = platform::dot(platform::cross(b - a, c - a), out);
      if (s == 0) {
        EXPECT_GE(facing, -1e-6f) << "an arrow face turned inwards";
      } else {
        EXPECT_LE(facing, 1e-6f) << "an outline face turned outwards";
      }
    }
  }
  const Extent& arrow = parts[0];
  EXPECT_GT(arrow.front_width, 2.5f * arrow.back_width) << "the head is the broad end";
  EXPECT_GT(arrow.max_z - arrow.min_z, 1.5f);
  EXPECT_GT(arrow.max_y, 0.25f) << "the arrow has body seen from the side";
  const Extent& hull = parts[1];
  EXPECT_LT(hull.min_z, arrow.min_z);
  EXPECT_GT(hull.max_z, arrow.max_z);
  EXPECT_GT(hull.max_x, arrow.max_x);
  EXPECT_GT(hull.max_y, arrow.max_y);
}

// Seen along its length the arrow tips toward the camera; seen across it, it stays level.
TEST(ArrowTilt, TipsTowardTheCameraOnlyWhenPointingAlongTheView) {
  platform::Engine engine;
  engine.begin_build();
  platform::GameObject& holder = engine.create_object("Arrow");
  holder.transform().set_position({0, 2, 0});
  platform::GameObject& body = engine.create_object("ArrowBody", &holder.transform());
  body.add_component<navigation::ArrowTilt>();
  platform::GameObject& camera = engine.create_object("Camera");
  camera.set_tag("MainCamera");
  camera.add_component<platform::Camera>();
  engine.end_build();

  struct Case {
    Vec3 camera;
    float nose_up;  // sine of the forward axis's climb
  };
  const Case cases[] = {
      {{0, 2, -7}, std::sin(navigation::ArrowTilt::kMaxTilt * platform::kDegToRad)},  // behind: nose up
      {{0, 2, 7}, -std::sin(navigation::ArrowTilt::kMaxTilt * platform::kDegToRad)},  // ahead: nose down
      {{7, 2, 0}, 0},                                                                 // beside: level
  };
  for (const Case& c : cases) {
    camera.transform().set_position(c.camera);
    engine.run_frame(0.02f);
    EXPECT_NEAR(body.transform().forward().y, c.nose_up, 1e-3f) << c.camera.x << " " << c.camera.z;
    EXPECT_NEAR(body.transform().forward().x, 0, 1e-4f) << "it keeps pointing where the arrow aims";
  }
}

}  // namespace
