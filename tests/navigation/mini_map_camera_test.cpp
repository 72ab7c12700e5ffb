// The minimap camera in the running loop: it follows the taxi's ground position and heading
// and keeps its own height, tilt and roll.
#include "navigation/mini_map_camera.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "support/test_engine.hpp"

namespace {

using navigation::MiniMapCamera;
using platform::Quat;
using platform::Vec3;

// The parameter is the camera's tilt in degrees. SetUp creates the camera and the taxi but leaves
// _car unset, so a test can first see the camera without a taxi to follow.
class MiniMapCameraTest : public ::testing::TestWithParam<float> {
 protected:
  platform::Engine engine;
  MiniMapCamera* camera = nullptr;
  platform::GameObject* car = nullptr;

  void SetUp() override {
    engine.begin_build();
    platform::GameObject& cam = engine.create_object("MiniMapCamera");
    cam.transform().set_position({5, 150, 5});
    cam.transform().set_euler_angles({GetParam(), 0, 0});
    camera = &cam.add_component<MiniMapCamera>();
    car = &engine.create_object("Taxi");
    engine.end_build();
  }
};

TEST_P(MiniMapCameraTest, FollowsGroundPositionAndHeadingOnly) {
  ASSERT_EQ(MiniMapCamera::instanca.get(), camera);
  car->transform().set_position({40, 3, -25});
  engine.run_frame(0.02f);
  EXPECT_EQ(camera->transform().position(), (Vec3{5, 150, 5})) << "inert until the taxi is known";

  camera->_car = car;
  // The yaw also shifts the taxi along X, to 70, 240 and 370, so a camera left where the previous
  // pass put it fails the position check.
  for (float yaw : {30.0f, 200.0f, 330.0f}) {
    // The taxi pitches and rolls over a kerb; the map does not.
    car->transform().set_position({40 + yaw, 3, -25});
    car->transform().set_euler_angles({8, yaw, -6});
    testing_support::run_frames(engine, 3, 0.02f);
    EXPECT_EQ(camera->transform().position(), (Vec3{40 + yaw, 150, -25}));
    const Quat expected = Quat::euler(GetParam(), car->transform().euler_angles().y, 0);
    // Compares whole rotations by the angle between them, because at a tilt of 90 degrees
    // different sets of Euler angles describe the same rotation.
    EXPECT_LT(platform::angle_between(camera->transform().rotation(), expected), 0.05f) << yaw;
  }
}

// At 90 degrees the camera looks straight down, where heading and roll turn about the same axis;
// 60 covers an ordinary slant.
INSTANTIATE_TEST_SUITE_P(Tilts, MiniMapCameraTest, ::testing::Values(60.0f, 90.0f));

TEST(MiniMapCameraRegistration, ClearedAtDestroy) {
  platform::Engine engine;
  platform::GameObject& cam = engine.create_object("MiniMapCamera");
  cam.add_component<MiniMapCamera>();
  engine.run_frame(0.02f);
  ASSERT_TRUE(MiniMapCamera::instanca);
  engine.destroy(cam);
  // The registration is checked after one more frame, which gives the engine the chance to carry
  // out the destroy.
  engine.run_frame(0.02f);
  EXPECT_FALSE(MiniMapCamera::instanca);
}

}  // namespace
