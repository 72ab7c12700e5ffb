/*
 * Drives the chase-camera tuner and the per-camera fog setting through a real engine. The fixture
 * builds a car, a camera and two hidden nitro objects between begin_build and end_build, and wires
 * them by pointer before the first frame. Its test then changes only the steering and key G, lets
 * time run, and reads the outcome off the shared chase and camera. The fog test needs no frames:
 * it calls the camera's render hooks itself.
 */
#include "cameras/camera_dinamic.hpp"

#include <gtest/gtest.h>

#include "cameras/fog_layer.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/vehicle/vehicle_chase_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_input.hpp"
#include "support/test_engine.hpp"

using namespace platform;

namespace {

// A driver whose wheel and throttle are what the test sets; the car stands still.
class SetDriver : public VehicleController {
 public:
  float steer = 0, throttle = 0;
  void read_input(VehicleInput& in) override {
    in.steer = steer;
    in.throttle = throttle;
  }
};

struct CameraDinamicTest : ::testing::Test {
  Engine engine;
  SetDriver* driver = nullptr;
  VehicleChaseCamera* chase = nullptr;
  Camera* cam = nullptr;
  cameras::CameraDinamic* dynamic = nullptr;
  GameObject *nitro = nullptr, *light = nullptr;

  void SetUp() override {
    engine.begin_build();
    driver = &engine.create_object("Car").add_component<SetDriver>();
    GameObject& cam_object = engine.create_object("Camera");
    cam = &cam_object.add_component<Camera>();
    chase = &cam_object.add_component<VehicleChaseCamera>();
    // Distance, height and yaw start away from their resting 4.45, 1.04 and 0, so the test can see
    // each of them move.
    chase->distance = 3;
    chase->height = 3;
    chase->yaw_angle = 20;
    nitro = &engine.create_object("Nitro");
    light = &engine.create_object("NitroLight");
    nitro->set_active(false);
    light->set_active(false);
    dynamic = &engine.create_object("CameraDinamic").add_component<cameras::CameraDinamic>();
    dynamic->carController = driver;
    dynamic->mainCamera = cam;
    dynamic->chaseCamera = chase;
    dynamic->nitroPart = nitro;
    dynamic->LightPart = light;
    engine.end_build();
  }
  void run(double seconds) { testing_support::run_seconds(engine, seconds); }
};

// With the wheel straight and the throttle released the chase settles at its resting place at
// its rates and the view narrows to 64°; key G pulls the chase back for the nitro until released.
TEST_F(CameraDinamicTest, TheChaseSettlesWithTheWheelStraightAndTheNitroPullsItBack) {
  cam->set_field_of_view(74);
  // Short enough that neither value has arrived yet: yaw goes from 20 to about 15.5 and the view
  // from 74 to about 73.
  run(0.1);
  EXPECT_NEAR(chase->yaw_angle, 20 - 45 * 0.1f, 0.3f) << "45° a second";
  EXPECT_NEAR(cam->field_of_view(), 74 - 10 * 0.1f, 0.2f) << "10° a second";
  // Longer than the slowest change checked for its rate needs: ten degrees of view at 10° a second
  // take one second.
  run(2);
  EXPECT_NEAR(chase->distance, 4.45f, 1e-3f);
  EXPECT_NEAR(chase->height, 1.04f, 1e-3f);
  EXPECT_NEAR(chase->yaw_angle, 0, 1e-3f);
  EXPECT_NEAR(chase->pitch_angle, -1.18f, 1e-3f);
  EXPECT_NEAR(cam->field_of_view(), 64, 1e-3f);

  driver->steer = 0.5f;  // a turn below the speeds that close the chase in changes nothing
  engine.input().feed_key("G", true);
  run(0.5);
  EXPECT_TRUE(dynamic->CameraPos);
  EXPECT_TRUE(nitro->active_self() && light->active_self());
  EXPECT_NEAR(chase->distance, 6.79f, 1e-3f);
  engine.input().feed_key("G", false);
  run(0.5);
  EXPECT_FALSE(dynamic->CameraPos || nitro->active_self() || light->active_self());
  EXPECT_NEAR(chase->distance, 4.45f, 1e-3f);
}

TEST(FogLayer, ItsCameraDrawsWithItsOwnFogSetting) {
  Engine engine;
  engine.begin_build();
  GameObject& o = engine.create_object("MiniMapCamera");
  auto& cam = o.add_component<Camera>();
  o.add_component<cameras::FogLayer>().isFog = false;
  engine.end_build();
  // Fog is switched on again before each hook, so a false afterwards can only come from that hook.
  RenderSettings::set_fog(true);
  cam.run_before_render();
  EXPECT_FALSE(RenderSettings::fog());
  RenderSettings::set_fog(true);
  cam.run_after_render();
  EXPECT_FALSE(RenderSettings::fog());
  // The render settings are static and outlive this engine, so they are put back for the tests
  // that follow.
  RenderSettings::reset();
}

}  // namespace
