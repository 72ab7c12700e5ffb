#include <gtest/gtest.h>

#include <vector>

#include "physics_fixture.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace physics_test {
namespace {

using platform::kAllLayers;
using platform::layer_bit;
using platform::QueryTriggers;
using platform::RaycastHit;
using platform::Vec3;

class RaycastTest : public PhysicsTest {
 protected:
  RaycastTest() {
    // Seen from the origin along +z, the front faces lie at 1.5 (Zone), 4 (Near) and 9 (Far):
    // centre minus half the size. Zone shares layer 3 with Near, so only the trigger setting can
    // tell them apart.
    near_ = &box("Near", {0, 0, 5}, {2, 2, 2});
    near_->set_layer(3);
    far_ = &box("Far", {0, 0, 10}, {2, 2, 2});
    far_->set_layer(4);
    zone_ = &box("Zone", {0, 0, 2}, {1, 1, 1}, true);
    zone_->set_layer(3);
  }
  platform::GameObject* near_;
  platform::GameObject* far_;
  platform::GameObject* zone_;
};

TEST_F(RaycastTest, RaysHitTheNearestColliderOnTheMaskedLayers) {
  struct Row {
    platform::LayerMask mask;
    QueryTriggers triggers;
    const char* expect;  // nullptr: no hit
    float distance;
  };
  const Row rows[] = {
      {kAllLayers, QueryTriggers::Collide, "Zone", 1.5f},
      {kAllLayers, QueryTriggers::Ignore, "Near", 4.0f},
      {layer_bit(4), QueryTriggers::Collide, "Far", 9.0f},
      {layer_bit(5), QueryTriggers::Collide, nullptr, 0},
  };
  for (const Row& r : rows) {
    RaycastHit hit;
    bool got = platform::Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, r.mask, hit, r.triggers);
    ASSERT_EQ(got, r.expect != nullptr) << r.mask;
    // Without a hit there is no collider to look at, so the checks below would dereference nothing
    // useful.
    if (!got) continue;
    EXPECT_EQ(hit.collider->game_object().name(), r.expect);
    EXPECT_NEAR(hit.distance, r.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, r.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  }
  RaycastHit hit;
  // Near begins at 4.0, just past the 3.9 range, and Zone is on the masked layer but skipped as a
  // trigger.
  EXPECT_FALSE(platform::Physics::raycast({0, 0, 0}, {0, 0, 1}, 3.9f, layer_bit(3), hit, QueryTriggers::Ignore));
}

// Balls, a body's parts on other layers and a body made of triggers alone, along one ray.
TEST_F(PhysicsTest, RaysMeetBallsAndTheAskedPartsOfBodiesOnly) {
  auto& ball = engine.create_object("Ball");
  ball.transform().set_position({0, 0, 20});
  ball.add_component<platform::SphereCollider>().set_radius(2);
  ball.set_layer(3);
  // A body of a trigger alone, on the ray: its stand-in shape is no obstacle.
  auto& zone = engine.create_object("ZoneBody");
  zone.transform().set_position({0, 0, 5});
  body(zone, true, false);
  auto& zone_area = engine.create_object("ZoneArea", &zone.transform());
  auto& area = zone_area.add_component<platform::SphereCollider>();
  area.set_radius(1);
  area.set_trigger(true);
  zone_area.set_layer(4);
  // A body whose front part is on a layer not asked for.
  auto& car = box("Car", {0, 0, 12}, {1, 1, 1});
  car.set_layer(3);
  body(car, true, false);
  auto& nose = box("Nose", {0, 0, 0}, {1, 1, 1});
  nose.transform().set_parent(&car.transform(), false);
  nose.transform().set_local_position({0, 0, -2});
  nose.set_layer(6);
  step();
  struct Row {
    Vec3 from;
    platform::LayerMask mask;
    QueryTriggers triggers;
    const char* expect;
    float distance;
  };
  const Row rows[] = {
      {{0, 0, 0}, layer_bit(3), QueryTriggers::Collide, "Car", 11.5f},
      {{0, 0, 0}, layer_bit(6), QueryTriggers::Collide, "Nose", 9.5f},
      {{0, 0, 0}, kAllLayers, QueryTriggers::Ignore, "Nose", 9.5f},
      {{0, 0, 0}, layer_bit(4), QueryTriggers::Collide, "ZoneArea", 4.0f},
      {{0, 0, 13}, layer_bit(3), QueryTriggers::Collide, "Ball", 5.0f},
      {{0, 0, 20}, layer_bit(3), QueryTriggers::Collide, nullptr, 0},  // from inside the ball
  };
  for (const Row& r : rows) {
    RaycastHit hit;
    const bool got = platform::Physics::raycast(r.from, {0, 0, 1}, 100, r.mask, hit, r.triggers);
    ASSERT_EQ(got, r.expect != nullptr) << r.from.z << " " << r.mask;
    if (!got) continue;
    EXPECT_EQ(hit.collider->game_object().name(), r.expect);
    EXPECT_NEAR(hit.distance, r.distance, 1e-3f) << r.expect;
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << r.expect;
  }
}

TEST_F(RaycastTest, LinecastsStopAtTheirEndAndFindBodyColliders) {
  RaycastHit hit;
  EXPECT_FALSE(
      platform::Physics::linecast({0, 0, 0}, {0, 0, 3.5f}, layer_bit(3) | layer_bit(4), hit, QueryTriggers::Ignore));
  // Coming from z = 20 the line meets Far first, on its back face at z = 11, so the normal points
  // to +z.
  ASSERT_TRUE(platform::Physics::linecast({0, 0, 20}, {0, 0, 0}, kAllLayers, hit));
  EXPECT_EQ(hit.collider->game_object().name(), "Far");
  EXPECT_NEAR(hit.normal.z, 1.0f, 1e-3f);

  // A collider on a body's child is found and names that child; the body can be ignored.
  auto& car = engine.create_object("Car");
  car.transform().set_position({20, 0, 0});
  auto& rb = body(car, true);
  auto& bumper = box("Bumper", {0, 0, 0}, {1, 1, 1});
  bumper.transform().set_parent(&car.transform(), false);
  // The car stands at x = 20, which puts the bumper at (20, 0, 2) with its far face at z = 2.5.
  // The car has no collider of its own, so a hit can only name the bumper.
  bumper.transform().set_local_position({0, 0, 2});
  ASSERT_TRUE(platform::Physics::linecast({20, 0, 10}, {20, 0, 0}, hit));
  EXPECT_EQ(hit.collider, bumper.get_component<platform::Collider>());
  EXPECT_EQ(hit.rigidbody(), &rb);
  EXPECT_NEAR(hit.point.z, 2.5f, 1e-3f);
  EXPECT_FALSE(world->linecast({20, 0, 10}, {20, 0, 0}, kAllLayers, hit, QueryTriggers::Collide, &rb));
}

TEST_F(RaycastTest, MovedStaticCollidersAreFoundWhereTheyNowAre) {
  step();
  near_->transform().set_position({0, 0, 7});
  step();
  RaycastHit hit;
  ASSERT_TRUE(platform::Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, layer_bit(3), hit, QueryTriggers::Ignore));
  EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
  // Moved with its parent, long after it was placed.
  platform::GameObject& holder = engine.create_object("Holder");
  far_->transform().set_parent(&holder.transform());
  step();
  holder.transform().set_position({0, 0, 4});
  step();
  ASSERT_TRUE(platform::Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, layer_bit(4), hit, QueryTriggers::Ignore));
  EXPECT_NEAR(hit.distance, 13.0f, 1e-3f);
}

// Rays cast together must each give what the same ray cast alone gives, to the bit: the same
// collider of two that a ray meets at the same distance, a ray starting inside a box, one that
// cannot hit, the triggers and a body left out.
TEST_F(RaycastTest, RaysCastTogetherAnswerAsEachAlone) {
  box("Twin", {0, 0, 5}, {2, 2, 2}).set_layer(3);  // where Near is
  auto& car = box("Car", {3, 0, 5}, {1, 1, 1});
  auto& rb = body(car, true, false);
  auto& slab = box("Slab", {0, -1.5f, 5}, {400, 1, 400});
  slab.set_layer(4);
  step();
  struct Row {
    std::vector<platform::PhysicsWorld::Ray> rays;
    platform::LayerMask mask;
    QueryTriggers triggers;
    const platform::Rigidbody* ignore;
  };
  const std::vector<platform::PhysicsWorld::Ray> wheels = {
      {{-0.8f, 0, 3}, {0, -1, 0}, 1.2f}, {{0.8f, 0, 3}, {0, -1, 0}, 1.2f}, {{3, 2, 5}, {0, -1, 0}, 3}};
  const std::vector<platform::PhysicsWorld::Ray> ahead = {
      {{0, 0, 0}, {0, 0, 1}, 100}, {{0.7f, 0, 0}, {0, 0, 1}, 100}, {{3, 0, 0}, {0, 0.01f, 1}, 100},
      {{0, 0, 5}, {0, 0, 1}, 2},   {{0, 0, 0}, {0, 0, 0}, 10},     {{0, 0, 0}, {0, 0, 1}, 0}};
  const Row rows[] = {
      {wheels, kAllLayers, QueryTriggers::Ignore, nullptr}, {wheels, kAllLayers, QueryTriggers::Ignore, &rb},
      {ahead, kAllLayers, QueryTriggers::Collide, nullptr}, {ahead, layer_bit(3), QueryTriggers::Ignore, nullptr},
      {ahead, kAllLayers, QueryTriggers::Ignore, &rb},
  };
  for (const Row& r : rows) {
    std::vector<platform::PhysicsWorld::Ray> rays = r.rays;
    world->raycast_all(rays, r.mask, r.triggers, r.ignore);
    for (const platform::PhysicsWorld::Ray& ray : rays) {
      RaycastHit alone;
      const bool got = world->raycast(ray.origin, ray.direction, ray.max_distance, r.mask, alone, r.triggers, r.ignore);
      ASSERT_EQ(ray.hit, got) << ray.origin.x << " " << ray.origin.z;
      if (!got) continue;
      EXPECT_EQ(ray.result.collider, alone.collider);
      EXPECT_EQ(ray.result.distance, alone.distance);
      EXPECT_EQ(ray.result.point, alone.point);
      EXPECT_EQ(ray.result.normal, alone.normal);
    }
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Wheels read the road with short rays onto ground slabs hundreds of metres wide; the hit must
// not drift with the box's size, or a car hops. Thin walls hundreds of metres long must be hit
// side on as well.
TEST_F(PhysicsTest, RaysHitHugeAndThinBoxesExactly) {
  for (float size : {10.0f, 400.0f, 1200.0f}) {
    // The slab's top is at y = 0 for every size. The wall's near face is half a metre before its
    // centre: for 400 m, 180 - 0.5 = 179.5.
    platform::GameObject& slab = box("Slab", {0, -0.5f, 0}, {size, 1, size});
    platform::GameObject& wall = box("Wall", {0, 1.5f, size * 0.45f}, {size, 3, 1});
    engine.run_frame(0.02f);
    platform::RaycastHit hit;
    // Points away from the centre, where an error that grows with the box would show. For 400 m
    // they are (12, 1, -28) and (160, 1, 124), both clear of the wall.
    for (Vec3 at : {Vec3{size * 0.03f, 1, -size * 0.07f}, Vec3{size * 0.4f, 1, size * 0.31f}}) {
      ASSERT_TRUE(platform::Physics::raycast(at, {0, -1, 0}, 2, platform::kAllLayers, hit));
      EXPECT_NEAR(hit.point.y, 0, 1e-3f) << "slab of " << size << " m";
      EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    }
    ASSERT_TRUE(platform::Physics::raycast({size * 0.2f, 1, 0}, {0, 0, 1}, size, platform::kAllLayers, hit));
    EXPECT_EQ(hit.collider->game_object().name(), "Wall");
    EXPECT_NEAR(hit.point.z, size * 0.45f - 0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    platform::destroy(&slab);
    platform::destroy(&wall);
    // A frame lets the destroyed pair go before the next size is built in the same place.
    engine.run_frame(0.02f);
  }
}

}  // namespace
}  // namespace physics_test
