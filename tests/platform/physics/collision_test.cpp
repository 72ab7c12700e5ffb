#include <gtest/gtest.h>

#include "physics_fixture.hpp"
#include "platform/physics/mesh_collider.hpp"

namespace physics_test {
namespace {

using platform::Vec3;

TEST_F(PhysicsTest, CollisionEnterComesOncePerContactStartWithItsImpulse) {
  auto& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& crate = box("Crate", {0, 3, 0}, {1, 1, 1});
  auto& rb = body(crate);
  rb.set_mass(10);
  EventLog& log = listen(crate);
  listen(ground);
  step(150);  // falls, lands, rests
  ASSERT_EQ(count("Crate:hit:Ground"), 1);
  EXPECT_EQ(count("Ground:hit:Crate"), 1);
  const platform::Collision& c = log.collisions.front();
  EXPECT_EQ(c.this_collider, crate.get_component<platform::Collider>());
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_GT(c.normal.y, 0.9f);
  // Falling 2.5 m gives about 7 m/s: an impulse of the order of m × v on the first contact.
  EXPECT_GT(c.impulse.y, 10.0f);
  EXPECT_GT(c.relative_velocity.y, 5.0f);  // the ground comes up at the falling crate
  EXPECT_NEAR(c.point.y, 0.0f, 0.1f);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);

  rb.set_position({0, 3, 0});  // lifted by code and dropped again: a new contact
  step(100);
  EXPECT_EQ(count("Crate:hit:Ground"), 2);
}

TEST_F(PhysicsTest, BodiesLandOnAStaticTriangleMesh) {
  auto& ground = engine.create_object("Mesh");
  ground.add_component<platform::MeshCollider>().set_mesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                                          {0, 2, 1, 0, 3, 2});
  auto& crate = box("Crate", {0, 2, 0}, {1, 1, 1});
  body(crate);
  listen(crate);
  step(100);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(count("Crate:hit:Mesh"), 1);
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughEachOther) {
  auto& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  ground.set_layer(9);
  auto& ghost = box("Ghost", {0, 2, 0}, {1, 1, 1});
  ghost.set_layer(8);
  body(ghost);
  auto& solid = box("Solid", {3, 2, 0}, {1, 1, 1});
  body(solid);
  world->ignore_layer_collision(8, 9);
  EXPECT_TRUE(world->layer_collision_ignored(9, 8));
  step(60);
  EXPECT_LT(ghost.transform().position().y, -2.0f);
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, CodeMovesBodiesAndStepsWriteTheirPosesBack) {
  auto& crate = box("Crate", {0, 10, 0}, {1, 1, 1});
  auto& rb = body(crate, false, false);
  rb.set_velocity({1, 0, 0});
  step(50);  // one second
  EXPECT_NEAR(crate.transform().position().x, 1.0f, 0.02f);
  crate.transform().set_position({-5, 10, 0});  // a teleport by code
  step(50);
  EXPECT_NEAR(crate.transform().position().x, -4.0f, 0.02f);
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-3f);

  // A kinematic body swept with move_position pushes a resting crate out of its way.
  auto& ground = box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  (void)ground;
  auto& pusher = box("Pusher", {-3, 0.5f, 20}, {1, 1, 1});
  auto& kin = body(pusher, true);
  auto& target = box("Target", {0, 0.5f, 20}, {1, 1, 1});
  body(target);
  for (int i = 0; i < 100; ++i) {
    kin.move_position(pusher.transform().position() + Vec3{0.05f, 0, 0});
    step();
  }
  EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-3f);
  EXPECT_GT(target.transform().position().x, 2.4f);
}

}  // namespace
}  // namespace physics_test
