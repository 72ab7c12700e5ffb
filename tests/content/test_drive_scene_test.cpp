#include "content/test_drive_scene.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/vehicle/vehicle_chase_camera.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"

namespace {

using platform::Vec3;

// The test drive through the real loop: the keyboard drives "TestCar" and the chase camera
// follows it from behind and above.
TEST(TestDriveScene, KeyboardDrivesTheCarAndTheCameraFollows) {
  platform::Engine engine;
  engine.add_subsystem(std::make_unique<platform::PhysicsWorld>());
  content::register_test_drive_scene(engine);
  ASSERT_TRUE(engine.load_scene_now("TestDrive"));
  platform::GameObject* car = engine.find("TestCar");
  platform::GameObject* cam = engine.find("ChaseCamera");
  ASSERT_NE(car, nullptr);
  ASSERT_NE(cam, nullptr);
  for (int i = 0; i < 50; ++i) engine.run_frame(0.02f);
  Vec3 start = car->transform().position();
  EXPECT_NEAR(start.y, 0.0f, 0.05f);  // resting on its wheels

  engine.input().feed_key("Up", true);
  for (int i = 0; i < 150; ++i) engine.run_frame(0.02f);
  auto* drivetrain = car->get_component<platform::VehicleDrivetrain>();
  ASSERT_NE(drivetrain, nullptr);
  EXPECT_GT(drivetrain->speed(), 8.0f);
  EXPECT_GT(car->transform().position().z, start.z + 10.0f);

  Vec3 to_cam = cam->transform().position() - car->transform().position();
  EXPECT_LT(platform::dot(to_cam, car->transform().forward()), -4.0f);  // behind
  EXPECT_GT(to_cam.y, 1.0f);                                            // above
  EXPECT_GT(platform::dot(cam->transform().forward(), car->transform().forward()), 0.8f);

  // Holding the brake stops it and then backs it up.
  engine.input().feed_key("Up", false);
  engine.input().feed_key("Down", true);
  for (int i = 0; i < 300; ++i) engine.run_frame(0.02f);
  EXPECT_EQ(drivetrain->gear(), platform::VehicleDrivetrain::kReverse);
  EXPECT_LT(drivetrain->speed(), -1.0f);
}

}  // namespace
