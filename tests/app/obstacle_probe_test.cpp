#include "app/obstacle_probe.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/compound_box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;

constexpr int kWalls = 9;
constexpr int kOther = 3;

// A car 4.4 m long and 1.8 m wide, turned to face east, between walls on the real physics world.
class ObstacleProbeTest : public ::testing::Test {
 protected:
  ObstacleProbeTest() {
    engine.add_subsystem(std::make_unique<platform::PhysicsWorld>());
    car = &engine.create_object("Car");
    car->transform().set_position({10, 0, 20});
    car->transform().set_rotation(platform::Quat::euler({0, 90, 0}));
    car->add_component<platform::CompoundBoxCollider>().add_box({0, 0.8f, 0.1f}, {1.8f, 1.0f, 4.4f});
    car->add_component<platform::Rigidbody>().set_use_gravity(false);
  }
  void wall(Vec3 centre, Vec3 size, int layer = kWalls) {
    GameObject& o = engine.create_object("Wall");
    o.set_layer(layer);
    o.transform().set_position(centre);
    o.add_component<platform::BoxCollider>().set_size(size);
  }

  platform::Engine engine;
  GameObject* car = nullptr;
};

TEST_F(ObstacleProbeTest, MeasuresFromTheCarsOutlineInItsOwnFrame) {
  wall({10 + 2.3f + 1.5f + 0.5f, 1, 20}, {1, 2, 10});          // 1.5 m beyond the nose (east)
  wall({10, 1, 20 - 0.9f - 3 - 0.5f}, {10, 2, 1});             // 3 m off the right side (south)
  wall({10 - 2.1f - 0.5f - 0.5f, 1, 20}, {1, 2, 10}, kOther);  // behind, on a layer not looked at
  engine.run_frame(0.02f);
  app::ObstacleProbe probe(*car, platform::layer_bit(kWalls));
  EXPECT_NEAR(probe.room_ahead(5), 1.5f, 0.01f);
  EXPECT_NEAR(probe.room_beside(true, 5), 3, 0.01f);
  EXPECT_FLOAT_EQ(probe.room_beside(false, 5), 5) << "nothing to the left within range";
  EXPECT_FLOAT_EQ(probe.room_behind(5), 5) << "the wall behind is on another layer";
  EXPECT_FLOAT_EQ(probe.room_ahead(1), 1) << "never more than the range";
}

TEST_F(ObstacleProbeTest, APostAtACornerCountsAndTouchingMeansNoRoom) {
  wall({10 + 2.3f + 0.8f, 1, 20 - 0.8f}, {0.3f, 2, 0.3f});  // a thin post ahead of the right corner
  engine.run_frame(0.02f);
  app::ObstacleProbe probe(*car, platform::layer_bit(kWalls));
  EXPECT_NEAR(probe.room_ahead(5), 0.65f, 0.01f);
  wall({10 - 2.1f - 0.2f, 1, 20}, {0.4f, 2, 4});  // touching the tail
  engine.run_frame(0.02f);
  EXPECT_FLOAT_EQ(probe.room_behind(5), 0);
}

}  // namespace
