#include "cameras/car_camera.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cameras/camera_settings.hpp"
#include "cameras/ui_smooth_rotator.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/layers.hpp"
#include "navigation/arrow.hpp"
#include "navigation/mini_map_camera.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/screen.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "support/test_engine.hpp"

using namespace platform;
using cameras::CarCamera;
using cameras::UISmoothRotator;

namespace {

constexpr float kFrame = 1.0f / 60;

// A car standing still at the origin, facing +Z, with its two view anchors and its guide arrow;
// the rig with its camera; two car models' bodies, cabin wheels and cabins; the minimap; the
// minimap camera; and the orbit area over the left half of a 1280x720 screen.
struct CarCameraTest : ::testing::Test {
  Engine engine;
  foundation::GameManager manager;  // stands in for the scene's manager: the player's car
  CarCamera* rig = nullptr;
  Camera* cam = nullptr;
  GameObject* car = nullptr;
  GameObject *seat = nullptr, *wheel_view = nullptr, *arrow = nullptr;
  GameObject *int_car = nullptr, *mini_map = nullptr;
  GameObject *bodies[2] = {}, *wheels[2] = {}, *cabins[2] = {};
  navigation::MiniMapCamera* mini = nullptr;

  GameObject& make(const std::string& name, GameObject* parent = nullptr) {
    return engine.create_object(name, parent ? &parent->transform() : nullptr);
  }

  void build(bool with_settings = false, float distance = 6.5f, float height = 1.5f, bool hand_car = true) {
    Screen::set_size(1280, 720);
    engine.add_subsystem(std::make_unique<PhysicsWorld>());
    engine.add_subsystem(std::make_unique<EventSystem>(engine));
    engine.begin_build();
    GameObject& canvas = make("Canvas");
    canvas.add_component<RectTransform>();
    canvas.add_component<Canvas>();
    GameObject& area = make("CameraOrbitArea", &canvas);
    auto& r = area.add_component<RectTransform>();
    r.anchor_min = {0, 0};
    r.anchor_max = {0.5f, 1};
    r.size_delta = {0, 0};
    area.add_component<Image>();
    area.add_component<UISmoothRotator>();

    car = &make("Car");
    auto& body = car->add_component<Rigidbody>();
    body.set_use_gravity(false);
    auto& drivetrain = car->add_component<VehicleDrivetrain>();
    seat = &make("DriverSeatView", car);
    seat->transform().set_local_position({-0.4f, 1.2f, 0.2f});
    wheel_view = &make("WheelView", car);
    wheel_view->transform().set_local_position({-1.6f, 0.5f, -3.7f});
    drivetrain.interior_view_anchor = seat;
    drivetrain.wheel_view_anchor = wheel_view;
    arrow = &make("Arrow", car);
    drivetrain.ArrowScript = &arrow->add_component<navigation::Arrow>();
    if (with_settings) {
      auto& s = car->add_component<cameras::CameraSettings>();
      s.Distance = distance;
      s.Height = height;
    }

    GameObject& rig_object = make("CarCamera");
    cam = &make("Main Camera", &rig_object).add_component<Camera>();
    rig = &rig_object.add_component<CarCamera>();
    int_car = &make("IntCar");
    mini_map = &make("MiniMap");
    rig->IntCar = int_car;
    rig->MiniMap = mini_map;
    for (int i = 0; i < 2; ++i) {
      bodies[i] = &make("Body" + std::to_string(i));
      wheels[i] = &make("SteerWheel" + std::to_string(i));
      cabins[i] = &make("Cabin" + std::to_string(i));
      rig->CarBody[static_cast<std::size_t>(i)] = bodies[i];
      rig->SteerWheel[static_cast<std::size_t>(i)] = wheels[i];
      rig->CarCabin[static_cast<std::size_t>(i)] = cabins[i];
    }
    mini = &make("MiniMapCamera").add_component<navigation::MiniMapCamera>();
    if (hand_car) rig->SetPlayerCar(*car);
    engine.end_build();
    foundation::GameManager::instance = &manager;
    frame();
  }
  void TearDown() override { foundation::GameManager::instance = nullptr; }

  void frame() { engine.run_frame(kFrame); }
  void run(double seconds) { testing_support::run_seconds(engine, seconds, kFrame); }
  Vec3 rig_from_car() const { return car->transform().inverse_transform_point(rig->transform().position()); }
  static bool shown(const GameObject* o) { return o->active_self(); }
  void finger(int id, Vec2 at, int kind) {
    if (kind == 0) engine.input().feed_touch_down(id, at);
    if (kind == 1) engine.input().feed_touch_move(id, at);
    if (kind == 2) engine.input().feed_touch_up(id, at);
    frame();
  }
};

// The camera button cycles the chase view, the driver's seat and the wheel view: each its own
// anchor, near clipping distance, route arrow place and what is shown and hidden.
TEST_F(CarCameraTest, TheCameraButtonCyclesThreeViewsAndBackToTheChase) {
  build();
  EXPECT_EQ(rig->CurCamera, CarCamera::CameraType::Orbit);
  EXPECT_FLOAT_EQ(cam->near_clip_plane(), 2) << "the first set-up";
  EXPECT_FALSE(shown(wheels[0]) || shown(wheels[1])) << "cabin wheels hidden at the start";
  EXPECT_EQ(arrow->transform().parent(), &rig->transform()) << "the car's arrow rides on the rig";

  struct Row {
    CarCamera::CameraType view;
    GameObject* parent;
    float near;
    bool cabin, minimap, bodies, steer_wheels;
    Vec3 arrow;
    float arrow_scale;
  };
  const Row rows[] = {
      {CarCamera::CameraType::FPS, seat, 0.3f, true, false, false, true, {0.25f, 0.03f, 1}, 0.19f},
      {CarCamera::CameraType::Wheel, wheel_view, 1.3f, false, true, true, false, {-1.39f, 1.21f, 4.65f}, 1},
      {CarCamera::CameraType::Orbit, nullptr, 2.5f, false, true, true, false, {-1.39f, 1.21f, 4.65f}, 1},
  };
  for (const Row& row : rows) {
    rig->ChangeCamera(false);
    frame();
    const std::string view = std::to_string(static_cast<int>(row.view));
    EXPECT_EQ(rig->CurCamera, row.view);
    EXPECT_EQ(rig->isOrbit, row.view == CarCamera::CameraType::Orbit) << view;
    EXPECT_EQ(rig->transform().parent(), row.parent ? &row.parent->transform() : nullptr) << view;
    if (row.parent) {
      EXPECT_LT(distance(rig->transform().position(), row.parent->transform().position()), 1e-4f) << view;
    }
    EXPECT_FLOAT_EQ(cam->near_clip_plane(), row.near) << view;
    EXPECT_EQ(shown(int_car), row.cabin) << view;
    EXPECT_EQ(shown(cabins[0]) && shown(cabins[1]), row.cabin) << view;
    EXPECT_EQ(shown(mini_map), row.minimap) << view;
    EXPECT_EQ(shown(bodies[0]) && shown(bodies[1]), row.bodies) << view;
    EXPECT_EQ(shown(wheels[0]) && shown(wheels[1]), row.steer_wheels) << view;
    EXPECT_LT(distance(arrow->transform().local_position(), row.arrow), 1e-4f) << view;
    EXPECT_FLOAT_EQ(arrow->transform().local_scale().x, row.arrow_scale) << view;
  }
}

TEST_F(CarCameraTest, SettingUpTheCarTellsTheSceneManagerAndTheMinimap) {
  build(false, 0, 0, false);
  EXPECT_FALSE(rig->isCarDetermited);
  run(0.5);
  EXPECT_EQ(rig->transform().position(), Vec3{}) << "no car: the rig does nothing";
  rig->SetPlayerCar(*car);  // a car handed over after the scene started is set up on the next frame
  frame();
  EXPECT_TRUE(rig->isCarDetermited);
  EXPECT_EQ(manager.PlayerCar.get(), car);
  EXPECT_EQ(mini->_car.get(), car);
  EXPECT_EQ(CarCamera::instance.get(), rig);
  EXPECT_EQ(cameras::DrivingCamera::instance.get(), rig);
}

// The chase sits the car's distance behind and its height above; a car without settings is
// followed at the usual 6.5 m and 1.5 m.
struct ChaseRow {
  bool settings;
  float distance, height;
};
struct ChaseDistance : CarCameraTest, ::testing::WithParamInterface<ChaseRow> {};

TEST_P(ChaseDistance, TheChaseSitsBehindAndAboveTheCar) {
  const ChaseRow row = GetParam();
  build(row.settings, row.distance, row.height);
  car->transform().set_euler_angles({0, 40, 0});
  run(4);
  const Vec3 at = rig_from_car();
  EXPECT_NEAR(at.z, -row.distance, 0.05f);
  EXPECT_NEAR(at.x, 0, 0.05f);
  EXPECT_NEAR(at.y, row.height, 0.05f);
  EXPECT_FLOAT_EQ(rig->dis_default, row.distance);
}
INSTANTIATE_TEST_SUITE_P(Rows, ChaseDistance, ::testing::Values(ChaseRow{false, 6.5f, 1.5f}, ChaseRow{true, 9, 3}));

// A finger on the orbit area swings the rig round the car on a radius of the chase distance and
// a half; moving up lowers the pitch by 0.24° a pixel, never below -20°; lifting it brings the
// chase back at the car's distance.
TEST_F(CarCameraTest, AFingerOrbitsTheCarWithinThePitchLimits) {
  build();
  run(2);
  const Vec2 at{200, 300};
  finger(3, at, 0);
  EXPECT_TRUE(UISmoothRotator::CamRot);
  EXPECT_EQ(UISmoothRotator::FingerID, 3);
  const float start_pitch = rig->y;
  EXPECT_NEAR(start_pitch, std::atan2(1.5f, 6.5f) * kRadToDeg, 0.5f) << "starts from the chase's angles";
  finger(3, at + Vec2{0, 100}, 1);
  EXPECT_NEAR(rig->y, start_pitch - 24, 0.01f);
  finger(3, at + Vec2{0, 200}, 1);
  EXPECT_FLOAT_EQ(rig->y, -20);
  finger(3, at + Vec2{100, 200}, 1);
  run(2);
  EXPECT_NEAR(distance(rig->transform().position(), car->transform().position()), 7, 0.01f);

  finger(3, at + Vec2{100, 200}, 2);
  EXPECT_FALSE(UISmoothRotator::CamRot);
  run(4);
  EXPECT_NEAR(rig_from_car().z, -6.5f, 0.1f) << "back behind the car";
  EXPECT_NEAR(rig_from_car().y, 1.5f, 0.1f);
}

// The orbit follows the finger that pressed the area, not whichever touched the screen last;
// lifting either of two fingers ends it, and the count never goes below zero.
TEST_F(CarCameraTest, TheOrbitFollowsItsOwnFingerAndEndsWhenAFingerLifts) {
  build();
  run(1);
  engine.input().feed_touch_down(1, {200, 300});
  engine.input().feed_touch_down(2, {1000, 300});  // off the area, later in the same frame
  frame();
  EXPECT_EQ(UISmoothRotator::FingerID, 1);
  const float pitch = rig->y;
  finger(2, {1000, 400}, 1);
  EXPECT_FLOAT_EQ(rig->y, pitch) << "the other finger does not orbit";

  finger(4, {300, 300}, 0);
  EXPECT_EQ(UISmoothRotator::TouchCount, 2);
  finger(4, {300, 300}, 2);
  EXPECT_FALSE(UISmoothRotator::CamRot) << "either finger ends the orbit";
  finger(1, {200, 300}, 2);
  EXPECT_EQ(UISmoothRotator::TouchCount, 0);
  engine.find("Canvas/CameraOrbitArea")->get_component<UISmoothRotator>()->on_pointer_up({});
  EXPECT_EQ(UISmoothRotator::TouchCount, 0);
}

TEST(CarCameraAngles, ClampAngleWrapsOnceThenClamps) {
  struct Row {
    float angle, clamped;
  };
  for (const Row row : {Row{30, 30}, Row{-30, -20}, Row{100, 80}, Row{-370, -10}, Row{390, 30}}) {
    EXPECT_FLOAT_EQ(CarCamera::ClampAngle(row.angle, -20, 80), row.clamped) << row.angle;
  }
}

// A wall between the car and the chase's place: the camera stands on the car's side of it.
TEST_F(CarCameraTest, TheChaseCameraStaysOnTheCarsSideOfAWall) {
  build();
  engine.begin_build();
  GameObject& wall = make("Wall");
  wall.set_layer(foundation::layers::Building);
  wall.transform().set_position({0, 2, -4});
  wall.add_component<BoxCollider>().set_size({20, 6, 0.5f});
  engine.end_build();
  rig->ObstacleLayers = layer_bit(foundation::layers::Building);
  run(2);
  EXPECT_NEAR(rig_from_car().z, -6.5f, 0.1f) << "the rig keeps its place";
  const float camera_z = cam->transform().position().z;
  EXPECT_GT(camera_z, -3.75f) << "in front of the wall's face";
  EXPECT_LT(camera_z, -2.5f) << "no nearer than the wall needs";
  EXPECT_LT(cam->near_clip_plane(), 1.5f) << "the near plane keeps clear of the car";

  engine.begin_build();
  platform::destroy(&wall);
  engine.end_build();
  run(2);
  EXPECT_NEAR(cam->transform().position().z, rig->transform().position().z, 0.01f) << "let out again";
  EXPECT_FLOAT_EQ(cam->near_clip_plane(), 2.5f);
}

}  // namespace
