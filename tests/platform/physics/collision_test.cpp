/*
 * Runs the physics world on small scenes and checks contacts, layers, body movement, collider
 * shapes and triggers by where things end up and which events were logged. The fixture's helpers
 * make boxes, give them bodies, listen for events, advance the world and count log entries written
 * as listener, event and other object. A step is 0.02 s, so 50 steps are one second, and the step
 * counts leave time to fall and settle. Boxes are placed by their centre: a ground 1 high at y =
 * -0.5 has its top at 0, and a unit crate rests at 0.5.
 */
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/compound_box_collider.hpp"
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
  // The assertion stops the test here if no contact was logged, since front() on an empty list
  // below would be undefined. A count of exactly 1 after a long rest also shows that a lasting
  // contact is not reported again.
  ASSERT_EQ(count("Crate:hit:Ground"), 1);
  EXPECT_EQ(count("Ground:hit:Crate"), 1);
  const platform::Collision& c = log.collisions.front();
  EXPECT_EQ(c.this_collider, crate.get_component<platform::Collider>());
  // The ground has a collider but no body, so the collision names no other body.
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
  // Four corners form two triangles that share a diagonal. Their vertex order makes both face up:
  // for the first, the edges (20, 0, 20) and (20, 0, 0) have the cross product (0, 400, 0).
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
  // The pair was set as (8, 9) and is asked for as (9, 8): the order of the layers must not
  // matter.
  EXPECT_TRUE(world->layer_collision_ignored(9, 8));
  step(60);
  EXPECT_LT(ghost.transform().position().y, -2.0f);
  // The second crate is the control. It keeps its default layer and lands, so the ground itself is
  // still solid.
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, AStaticColliderPutOnAnIgnoredLayerLetsBodiesThrough) {
  auto& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& crate = box("Crate", {0, 1, 0}, {1, 1, 1});
  crate.set_layer(8);
  body(crate);
  world->ignore_layer_collision(8, 9);
  step(60);
  ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
  // The crate already rests on the ground, so the change must reach an existing contact and a body
  // that may have stopped moving, and not just contacts made later.
  ground.set_layer(9);
  step(60);
  EXPECT_LT(crate.transform().position().y, -2.0f);
}

TEST_F(PhysicsTest, CodeMovesBodiesAndStepsWriteTheirPosesBack) {
  auto& crate = box("Crate", {0, 10, 0}, {1, 1, 1});
  auto& rb = body(crate, false, false);
  rb.set_velocity({1, 0, 0});
  step(50);  // one second
  EXPECT_NEAR(crate.transform().position().x, 1.0f, 0.02f);
  // The next step must take this pose over into the body and not write the old one back. The speed
  // survives the jump: one second at 1 m/s leads from -5 to -4.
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
    // The target is built on the pose the last step wrote back to the transform, so the moves add
    // up: 100 × 0.05 = 5 m, from -3 to 2. The crate in the way ends up further along x.
    kin.move_position(pusher.transform().position() + Vec3{0.05f, 0, 0});
    step();
  }
  EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-3f);
  EXPECT_GT(target.transform().position().x, 2.4f);
}

// A kinematic body posed through its transform moves at the pace of its poses: straight on, then
// turning, then straight on along its new heading, then standing.
TEST_F(PhysicsTest, AKinematicBodyPosedStepByStepHasTheVelocityOfItsPoses) {
  auto& car = box("Car", {0, 0.5f, 0}, {1, 1, 2});
  auto& rb = body(car, true, false);
  struct Leg {
    const char* name;
    Vec3 move;        // per 0.02 s step
    float turn;       // degrees about y per step
    Vec3 linear;      // m/s
    float angular_y;  // rad/s
  };
  // Expected speeds are the move per step over its time: 0.1 / 0.02 = 5 m/s, and 1 degree per step
  // is about 0.0175 / 0.02 = 0.87 rad/s.
  const Leg legs[] = {
      {"straight", {0, 0, 0.1f}, 0, {0, 0, 5}, 0},
      {"turning", {0, 0, 0.1f}, 1, {0, 0, 5}, 1 * platform::kDegToRad / 0.02f},
      {"straight again", {0.1f, 0, 0}, 0, {5, 0, 0}, 0},
      {"standing", {0, 0, 0}, 0, {0, 0, 0}, 0},
  };
  // Gives the body a first pose in the world, from which the first move of the loop can be
  // measured.
  step();  // in the world where it stands
  // Kept across the legs: after the turn it stays at 10 degrees, as going back to 0 would show up
  // as a turn in the next leg.
  float yaw = 0;
  for (const Leg& leg : legs) {
    for (int i = 0; i < 10; ++i) {
      yaw += leg.turn;
      car.transform().set_position_and_rotation(car.transform().position() + leg.move,
                                                platform::Quat::euler(0, yaw, 0));
      step();
      // Checked after each step, so the velocity has to be right from the first step of a leg,
      // including the drop to zero when the car stands.
      EXPECT_NEAR(rb.velocity().x, leg.linear.x, 1e-2f) << leg.name << " " << i;
      EXPECT_NEAR(rb.velocity().z, leg.linear.z, 1e-2f) << leg.name << " " << i;
      EXPECT_NEAR(rb.angular_velocity().y, leg.angular_y, 0.05f) << leg.name << " " << i;
    }
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Each shape, scaled by its object, comes to rest on the ground at its own half height.
TEST_F(PhysicsTest, ShapesRestAtTheirSizeTimesTheirScale) {
  box("Ground", {0, -0.5f, 0}, {200, 1, 200});
  struct Row {
    const char* name;
    std::function<void(platform::GameObject&)> add;
    Vec3 scale;
    float rest_y;
  };
  // The rest height is the distance from the object's centre to its lowest point. The capsule's
  // height of 2 includes its round ends, giving 1.0; the box is 1 high by default and scaled by 2,
  // also 1.0. For the compound the lower box counts, 0.5 high about the centre, giving 0.25, and
  // the upper one sits on top of it.
  const Row rows[] = {
      {"sphere",
       [](platform::GameObject& o) { o.add_component<platform::SphereCollider>().set_radius(0.4f); },
       {1, 1, 1},
       0.4f},
      {"capsule",
       [](platform::GameObject& o) {
         auto& c = o.add_component<platform::CapsuleCollider>();
         c.set_radius(0.3f);
         c.set_height(2);
       },
       {1, 1, 1},
       1.0f},
      {"scaled box", [](platform::GameObject& o) { o.add_component<platform::BoxCollider>(); }, {3, 2, 3}, 1.0f},
      {"compound",
       [](platform::GameObject& o) {
         auto& c = o.add_component<platform::CompoundBoxCollider>();
         c.add_box({0, 0, 0}, {2, 0.5f, 2});
         c.add_box({0, 0.5f, 0}, {1, 0.5f, 1});
       },
       {1, 1, 1},
       0.25f},
  };
  std::vector<platform::GameObject*> objects;
  // The objects stand at -40, -20, 0 and 20, well apart on a ground that reaches from -100 to 100,
  // so none touches another.
  float x = -40;
  for (const Row& r : rows) {
    auto& o = engine.create_object(r.name);
    o.transform().set_position({x, 3, 0});
    o.transform().set_local_scale(r.scale);
    r.add(o);
    // Without rotation nothing can tip or roll over, so the height at rest depends on the shape
    // alone.
    body(o).set_constraints(platform::kFreezeRotation);
    objects.push_back(&o);
    x += 20;
  }
  step(200);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    EXPECT_NEAR(objects[i]->transform().position().y, rows[i].rest_y, 0.03f) << rows[i].name;
  }
}

TEST_F(PhysicsTest, AColliderTurnedIntoATriggerStopsHoldingThingsUp) {
  auto& floor = box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  listen(floor);
  auto& crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  body(crate);
  step(20);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  // Changes a collider that is holding a crate up at this moment. The contact must end and the
  // crate must fall: 20 steps are 0.4 s, enough for about 0.8 m, which takes it from 0.5 to below
  // 0. The overlap is then reported once, as an enter.
  floor.get_component<platform::BoxCollider>()->set_trigger(true);
  step(20);
  EXPECT_LT(crate.transform().position().y, 0.0f);
  EXPECT_EQ(count("Floor:enter:Crate"), 1);
}

}  // namespace
}  // namespace physics_test
