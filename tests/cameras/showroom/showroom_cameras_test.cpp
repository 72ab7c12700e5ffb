// The showroom rigs through the real loop, fingers and physics: the orbit's drag and smoothing
// and its pitch limits, the zoom camera's pull-in before a wall, its stillness without the
// finger, the wheel's zoom, the touch area's finger record, and the intro's five seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "cameras/showroom/camera_animation.hpp"
#include "cameras/showroom/pelo_camera_orbit.hpp"
#include "cameras/showroom/smooth_rotator.hpp"
#include "cameras/showroom/smooth_touch_rotate.hpp"
#include "cameras/showroom/zoom_camera.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/ui_fixture.hpp"

using namespace platform;
using cameras::PeloCameraOrbit;
using cameras::SmoothTouchRotate;
using cameras::ZoomCamera;

namespace {

constexpr Vec2 kCentre{640, 360};

struct ShowroomTest : UiFixture {
  GameObject* car = nullptr;
  GameObject* cam = nullptr;
  GameObject* area = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    engine.add_subsystem(std::make_unique<PhysicsWorld>());
    car = &engine.create_object("Car");
    cam = &engine.create_object("Camera");
    // Centred on the screen at full size, the area spans 0 to 1280 by 0 to 720, so a press
    // anywhere lands on it unless another element covers it.
    area = &element("TouchArea", kCentre, {1280, 720});
  }
  float yaw() const { return wrap_angle(cam->transform().euler_angles().y); }
  // Wrapped so that a pitch below zero compares as -20 and not as 340 in the limit checks.
  float pitch() const { return wrap_angle(cam->transform().euler_angles().x); }
  float range() const { return distance(cam->transform().position(), car->transform().position()); }
};

struct AngleRow {
  float angle, expected;
};

TEST(ClampAngle, OneTurnOffThenTheLimitsForBothRigs) {
  // At most one turn comes off before the limits apply: 725 becomes 365 and is cut to 80, while
  // 370 becomes 10 and passes unchanged.
  const AngleRow rows[] = {{370, 10}, {-370, -10}, {100, 80}, {-30, -20}, {725, 80}, {-725, -20}, {45, 45}};
  for (const AngleRow& r : rows) {
    EXPECT_FLOAT_EQ(PeloCameraOrbit::ClampAngle(r.angle, -20, 80), r.expected) << r.angle;
    EXPECT_FLOAT_EQ(ZoomCamera::ClampAngle(r.angle, -20, 80), r.expected) << r.angle;
  }
}

struct OrbitTest : ShowroomTest {
  PeloCameraOrbit* orbit = nullptr;
  cameras::SmoothRotator* rotator = nullptr;

  void SetUp() override {
    ShowroomTest::SetUp();
    // The rotation is set before the orbit exists, since the tests expect the orbit to take its
    // starting 10° from the camera itself. Orbit and rotator point at each other, so both are
    // wired before the first frame.
    cam->transform().set_rotation(Quat::euler(10, 0, 0));
    orbit = &cam->add_component<PeloCameraOrbit>();
    orbit->Target = car;
    orbit->Distance = 6;
    rotator = &area->add_component<cameras::SmoothRotator>();
    rotator->camScript = orbit;
    orbit->SR = rotator;
    frame();
  }
};

TEST_F(OrbitTest, ADragOfNinetyPixelsTurnsNinetyDegreesTwoThirdsOfItInATenthOfASecond) {
  EXPECT_NEAR(pitch(), 10, 0.01f);
  down(0, kCentre);
  move(0, kCentre + Vec2{90, 0});  // the drag lands in this frame, the first step toward it too
  for (int i = 0; i < 5; ++i) frame();
  // Each frame closes a sixth of the remaining angle. After six steps, the one in move and the
  // five above, (5/6)^6 or about 0.335 of it is left, so the yaw stands near 60 of its 90 degrees.
  EXPECT_NEAR(yaw(), 90.0f * (1.0f - std::pow(5.0f / 6.0f, 6.0f)), 1.0f);
  up(0, kCentre + Vec2{90, 0});
  testing_support::run_seconds(engine, 2);
  EXPECT_NEAR(yaw(), 90, 0.1f);
  EXPECT_NEAR(pitch(), 10, 0.1f);
  EXPECT_NEAR(range(), 6, 0.01f);
  // Looking at the car: it lies straight ahead.
  const Vec3 to_car = (car->transform().position() - cam->transform().position()).normalized();
  EXPECT_NEAR(dot(to_car, cam->transform().forward()), 1, 1e-4f);
}

TEST_F(OrbitTest, PitchStaysWithinItsLimitsAndAnOverDragMustBeUndoneFirst) {
  down(0, kCentre);
  // At a degree a pixel the target runs from 10 to 310 while the shown pitch stops at 80. The
  // limit is asserted on every frame, because overshooting on the way would be as wrong as ending
  // outside it.
  move(0, kCentre + Vec2{0, -300});  // finger down the screen: the camera climbs
  for (int i = 0; i < 120; ++i) {
    frame();
    ASSERT_LE(pitch(), 80.001f);
  }
  EXPECT_NEAR(pitch(), 80, 0.01f);
  move(0, kCentre + Vec2{0, -200});  // back by 100: the target is still 130° over the limit
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_NEAR(pitch(), 80, 0.01f);
  // From the target of 210 this takes off another 500, to -290, far enough past the lower limit to
  // reach it.
  move(0, kCentre + Vec2{0, 300});
  for (int i = 0; i < 120; ++i) {
    frame();
    ASSERT_GE(pitch(), -20.001f);
  }
  EXPECT_NEAR(pitch(), -20, 0.01f);
}

struct ZoomTest : ShowroomTest {
  ZoomCamera* zoom = nullptr;

  // The camera 5.5 m behind the car, facing it: an orbit radius of 5.
  void SetUp() override {
    ShowroomTest::SetUp();
    cam->transform().set_position({0, 0, -5.5f});
    zoom = &cam->add_component<ZoomCamera>();
    zoom->target = car;
    zoom->distance = 5;
    area->add_component<SmoothTouchRotate>();
    frame();
  }
  void wall_at(float z) {
    auto& wall = engine.create_object("Wall");
    // The box is 0.2 thick and centred 0.1 beyond z, so its face toward the car lies exactly at z
    // and the expected range is the wall's own distance.
    wall.transform().set_position({0, 0, z - 0.1f});
    wall.add_component<BoxCollider>().set_size({10, 10, 0.2f});
  }
};

TEST_F(ZoomTest, AWallThreeMetresBehindTheCarPullsTheCameraInToIt) {
  struct Row {
    bool wall;
    float settles_at;
  };
  // The open row has to come first, because the wall stays in the scene once it is made.
  for (const Row& r : {Row{false, 5.5f}, Row{true, 3.0f}}) {
    if (r.wall) wall_at(-3);
    down(0, kCentre);
    // The finger must be held for the camera to move at all. One pixel hardly turns it, so it
    // stays in line with the wall straight behind the car.
    move(0, kCentre + Vec2{1, 0});
    testing_support::run_seconds(engine, 2);
    EXPECT_NEAR(range(), r.settles_at, 0.05f) << (r.wall ? "wall" : "open");
    up(0, kCentre);
  }
}

TEST_F(ZoomTest, WithoutItsFingerOnTheAreaTheCameraStaysPut) {
  // The car moves aside so that a camera still following it would show a changed position.
  car->transform().set_position({2, 0, 0});
  const Vec3 before = cam->transform().position();
  testing_support::run_seconds(engine, 1);
  EXPECT_EQ(cam->transform().position(), before);
  // A finger that pressed elsewhere (a button, a slider) does not turn it either.
  GameObject& button = element("Button", {100, 100}, {80, 80});
  (void)button;
  down(0, {100, 100});
  // The drag leaves the button, which covers 60 to 140, and ends over the touch area: where the
  // finger was pressed decides, not where it goes.
  move(0, {300, 100});
  testing_support::run_seconds(engine, 0.5);
  EXPECT_EQ(cam->transform().position(), before);
  up(0, {300, 100});
}

TEST_F(ZoomTest, TheWheelChangesTheRadiusAndTheCameraEasesToIt) {
  engine.input().feed_scroll(2);  // two notches in: a metre closer
  frame();
  testing_support::run_seconds(engine, 1);
  // Half a metre a notch takes the radius from 5 to 4. The camera settles half a metre beyond the
  // radius, at 4.5, and does so without a finger on the area.
  EXPECT_FLOAT_EQ(zoom->distanceMax, 4);
  EXPECT_NEAR(range(), 4.5f, 0.01f);
  // Forty notches out would add 20 m, but the radius stops at wheelMax.
  engine.input().feed_scroll(-40);
  testing_support::run_seconds(engine, 1);
  EXPECT_FLOAT_EQ(zoom->distanceMax, zoom->wheelMax);
}

TEST_F(ZoomTest, TheTouchAreaRecordsTheFirstFingerDown) {
  down(3, kCentre);
  EXPECT_TRUE(SmoothTouchRotate::CamRot);
  EXPECT_EQ(SmoothTouchRotate::TouchCount, 1);
  EXPECT_EQ(SmoothTouchRotate::FingerID, 3);
  down(4, kCentre + Vec2{50, 0});
  EXPECT_EQ(SmoothTouchRotate::TouchCount, 2);
  EXPECT_EQ(SmoothTouchRotate::FingerID, 3);
  // Lifting the second finger ends the rotation even though the recorded first finger is still
  // down.
  up(4, kCentre + Vec2{50, 0});
  EXPECT_FALSE(SmoothTouchRotate::CamRot);
  EXPECT_EQ(SmoothTouchRotate::TouchCount, 1);
}

TEST_F(ShowroomTest, TheIntroHandsOverToTheMainCameraAfterFiveSeconds) {
  auto& main = cam->add_component<Camera>();
  GameObject& intro = engine.create_object("Intro");
  intro.add_component<Camera>();
  intro.set_active(false);
  GameObject& waiting = engine.create_object("Waiting");
  waiting.set_active(false);
  auto& animation = engine.create_object("CameraAnimation").add_component<cameras::CameraAnimation>();
  animation.mainACamera = &main;
  animation.CameraAnimati = &intro;
  animation.TextWaiting = &waiting;
  // The first frame makes the switch: the main camera starts enabled and the other two objects
  // hidden, so all three checks see a change.
  frame();
  EXPECT_FALSE(main.enabled());
  EXPECT_TRUE(intro.active_self());
  EXPECT_TRUE(waiting.active_self());
  testing_support::run_seconds(engine, 4.9);
  EXPECT_TRUE(intro.active_self());
  // Together with the 4.9 seconds above and the first frame this just passes the five-second mark.
  testing_support::run_seconds(engine, 0.1);
  EXPECT_TRUE(main.enabled());
  EXPECT_FALSE(intro.active_self());
  EXPECT_FALSE(waiting.active_self());
}

}  // namespace
