/*
 * Drives a simulated car with scripted controls and checks its response: stopping, reversing,
 * holding on slopes, steering, lights, sound, gears and repeatability. CarTest cases use the rig
 * they inherit, while tests that compare runs build a new CarRig for each. The order is ground,
 * car, script, then run: drive() stores the script in the driver that make_car() creates, and only
 * stepped frames let the car act on it. A script stays in force until the next drive() replaces
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/audio/audio_source.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/material.hpp"
#include "platform/vehicle/vehicle_arcade_assist.hpp"
#include "platform/vehicle/vehicle_brake_lights.hpp"
#include "platform/vehicle/vehicle_sound.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"
#include "vehicle_fixture.hpp"

namespace vehicle_test {
namespace {

using platform::Vec3;
using platform::VehicleInput;

// In order: 1000 kg, 110 hp, 150 km/h top speed, 2600 N drive force, 1500 N brake force, anti-roll
// 5000 and tyre friction 1.0.
const platform::VehicleSetup kStarter{1000, 110, 150, 2600, 1500, 5000, 1.0f};

TEST_F(CarTest, StopsFrom50KmhWithinASaneDistance) {
  flat_ground();
  make_car(kStarter);
  accelerate_to(50);
  // accelerate_to() gives up after a minute, so this confirms that the car really got to 50 before
  // the braking is measured.
  ASSERT_GE(speed() * 3.6f, 50.0f);
  float start = pos().z;
  drive([](VehicleInput& in) { in.brake = 1; });
  int steps = 0;
  // The cap of 500 steps is 10 simulated seconds; a car that never stops ends the loop and fails
  // on distance instead of hanging the test.
  while (speed() > 0.05f && steps < 500) {
    run(0.02f);
    ++steps;
  }
  float distance = pos().z - start;
  std::printf("stopped in %.1f m, %.2f s\n", distance, static_cast<float>(steps) * 0.02f);
  EXPECT_LT(distance, 25.0f);
  // 50 km/h is 13.9 m/s, and 13.9² / (2 * 8) is about 12 m/s², hence the 1.2 g.
  EXPECT_GT(distance, 8.0f);  // no more than about 1.2 g
  EXPECT_TRUE(parts.dynamics->braking());
  EXPECT_NEAR(pos().x, 0.0f, 0.5f);
}

TEST_F(CarTest, BrakeHeldAtAStandstillDrivesBackwardsAndThrottleGoesForwardAgain) {
  flat_ground();
  make_car(kStarter);
  run(1);
  drive([](VehicleInput& in) { in.brake = 1; });
  run(3);
  EXPECT_EQ(parts.drivetrain->gear(), platform::VehicleDrivetrain::kReverse);
  EXPECT_EQ(parts.drivetrain->gear_label(), "R");
  EXPECT_LT(speed(), -2.0f);
  EXPECT_LT(pos().z, -2.0f);
  // reverse_max_speed is a positive number while speed() is negative in reverse, hence the sign
  // change; 0.5 m/s of overshoot is allowed.
  EXPECT_GE(speed(), -parts.drivetrain->reverse_max_speed - 0.5f);
  // The throttle now brakes, and once stopped it selects first gear and drives forwards.
  drive([](VehicleInput& in) { in.throttle = 1; });
  run(4);
  EXPECT_GE(parts.drivetrain->gear(), platform::VehicleDrivetrain::kFirst);
  EXPECT_GT(speed(), 3.0f);
}

class SlopeTest : public CarTest {
 protected:
  // A 10 % slope rising along +Z, the car parked on it facing uphill.
  void build() {
    // The angle is about 5.7 degrees. Turning by the negative angle about the right axis is what
    // raises the +Z end.
    const float angle = std::atan(0.1f) * platform::kRadToDeg;
    auto& ramp = engine.create_object("Ramp");
    ramp.transform().set_rotation(platform::Quat::axis_angle(Vec3::right(), -angle));
    ramp.add_component<platform::BoxCollider>().set_size({40, 1, 200});
    // Lowering the box by half its thickness puts its top face through the ramp's origin, so the
    // car can be placed near the origin with the same rotation.
    ramp.get_component<platform::BoxCollider>()->set_center({0, -0.5f, 0});
    make_car(kStarter, {0, 0.1f, 0}, platform::Quat::axis_angle(Vec3::right(), -angle));
  }
};

TEST_F(SlopeTest, HandbrakeTenHoldsTheCarStillOnATenPercentSlope) {
  build();
  parts.axles->rearAxle.handbrakeFrictionTorque = 0;  // the hold does not depend on the torques
  parts.axles->frontAxle.handbrakeFrictionTorque = 0;
  // The wheels work from their own copies of the axle values, so without this call the zero
  // torques would not reach them.
  parts.dynamics->ApplyWheelParams();
  drive([](VehicleInput& in) { in.handbrake = 10; });
  run(2);
  // Two seconds let the suspension settle first, so the distance checked later is creep alone.
  Vec3 settled = pos();
  run(10);
  EXPECT_LT(platform::distance(pos(), settled), 0.03f);
  EXPECT_LT(std::fabs(speed()), 0.02f);
}

// The counterpart of the hold test: it shows that this slope does pull a free car backwards, so
// standing still there is the work of the handbrake.
TEST_F(SlopeTest, WithoutAHoldTheCarRollsBack) {
  build();
  drive([](VehicleInput& in) { in.clutch = 1; });  // engine disconnected, nothing holds
  parts.drivetrain->shift_to(platform::VehicleDrivetrain::kNeutral);
  run(4);
  EXPECT_LT(pos().z, -2.0f);
}

TEST(VehicleHandbrake, LargerHandbrakeInputsHoldHarder) {
  float distances[3] = {};
  const float inputs[3] = {0, 1, 2};
  for (int i = 0; i < 3; ++i) {
    // A new rig for each input gives all three runs the same start, with no speed or position
    // carried over.
    CarRig rig;
    rig.flat_ground();
    rig.make_car(kStarter);
    // Soft handbrake torques, so that the input's scale is what differs.
    rig.parts.axles->rearAxle.handbrakeFrictionTorque = 120;
    rig.parts.axles->frontAxle.handbrakeFrictionTorque = 120;
    rig.parts.dynamics->ApplyWheelParams();
    rig.accelerate_to(54);
    float start = rig.pos().z;
    float hb = inputs[i];
    rig.drive([hb](VehicleInput& in) { in.handbrake = hb; });
    rig.run(3);
    distances[i] = rig.pos().z - start;
  }
  std::printf("coasting 3 s with handbrake 0, 1, 2: %.1f %.1f %.1f m\n", distances[0], distances[1], distances[2]);
  // The coasting distance must shrink by more than a metre at each step, so an input of 2 has to
  // brake harder than 1 and may not be clamped to it.
  EXPECT_GT(distances[0], distances[1] + 1.0f);
  EXPECT_GT(distances[1], distances[2] + 1.0f);
}

TEST_F(CarTest, ApplyWheelParamsMakesNewAxleValuesActAtOnce) {
  flat_ground();
  make_car(kStarter);
  run(3);
  float soft = pos().y;
  parts.axles->frontAxle.suspensionRate = 40000;
  parts.axles->rearAxle.suspensionRate = 40000;
  run(2);
  EXPECT_NEAR(pos().y, soft, 0.002f);  // not yet copied into the wheels
  parts.dynamics->ApplyWheelParams();
  run(2);
  float stiff = pos().y;
  std::printf("ride height soft %.3f stiff %.3f\n", soft, stiff);
  // Stiffer springs compress less under the same weight, so the body must rise by more than 3 cm.
  EXPECT_GT(stiff, soft + 0.03f);
  for (platform::VehicleWheel* w : parts.dynamics->wheels()) EXPECT_EQ(w->params().suspensionRate, 40000);
}

TEST_F(CarTest, SteeringRightTurnsRightAndTheWheelModelsFollow) {
  flat_ground();
  make_car(kStarter);
  accelerate_to(30);
  drive([](VehicleInput& in) {
    in.throttle = 0.3f;
    in.steer = 1;
  });
  run(2);
  EXPECT_GT(pos().x, 2.0f);
  auto* fl = parts.dynamics->wheels().front();
  EXPECT_GT(fl->steer_angle(), 5.0f);
  EXPECT_TRUE(fl->grounded());
  platform::GameObject* model = fl->model.get();
  ASSERT_NE(model, nullptr);
  // The model hangs below its parent by the current suspension length, so its local height is that
  // length negated.
  EXPECT_NEAR(model->transform().local_position().y, -fl->suspension_length(), 1e-4f);
  EXPECT_GT(std::fabs(fl->rpm()), 100.0f);
}

TEST_F(CarTest, CabinSteeringWheelTurnsWithTheSteering) {
  flat_ground();
  make_car(kStarter);
  auto& wheel = engine.create_object("SteeringWheel", &car->transform());
  parts.dynamics->steering_wheel = &wheel;
  drive([](VehicleInput& in) { in.steer = 1; });
  run(1);
  // Full right steering turns the wheel clockwise as the driver sees it: about its forward axis.
  platform::Vec3 up = wheel.transform().local_rotation() * Vec3::up();
  // Measures the angle from upright to the rotated up vector, positive when the top leans right.
  // Whole turns vanish in it: 450 - 360 leaves the 90 expected below.
  float angle = std::atan2(up.x, up.y) * platform::kRadToDeg;
  EXPECT_NEAR(std::fabs(angle), 90.0f, 1.0f);  // 450 degrees of lock
  EXPECT_GT(up.x, 0.5f);                       // the top of the wheel moved right
}

TEST(VehicleArcadeAssist, TamesAHandbrakeSpin) {
  // The same handbrake turn at speed, with and without the assist.
  float yaw_after[2] = {};
  for (int assist = 0; assist < 2; ++assist) {
    CarRig rig;
    rig.flat_ground();
    rig.make_car(kStarter);
    // Only this switch differs between the two passes; the ground, car, speed and inputs are the
    // same.
    rig.car->get_component<platform::VehicleArcadeAssist>()->set_enabled(assist == 1);
    rig.accelerate_to(80);
    rig.drive([](VehicleInput& in) {
      in.steer = 1;
      in.handbrake = 1;
    });
    rig.run(0.8f);
    // An empty script leaves the controls at rest, so the heading is read only after three seconds
    // without steering or handbrake.
    rig.drive([](VehicleInput&) {});
    rig.run(3);
    Vec3 fwd = rig.car->transform().forward();
    // The car starts out facing +Z, so this is its heading change in degrees, without sign and at
    // most 180.
    yaw_after[assist] = std::fabs(std::atan2(fwd.x, fwd.z) * platform::kRadToDeg);
  }
  std::printf("heading change without assist %.0f, with %.0f\n", yaw_after[0], yaw_after[1]);
  EXPECT_LT(yaw_after[1], yaw_after[0]);
}

TEST_F(CarTest, BrakeLightsFollowBraking) {
  flat_ground();
  make_car(kStarter);
  auto& lamp = engine.create_object("Lamp");
  auto* lights = car->get_component<platform::VehicleBrakeLights>();
  if (!lights) GTEST_FAIL() << "no brake lights";
  lights->lamps.emplace_back(&lamp);
  int switches = 0;
  // The callback counts through a reference to the local variable, so switches must outlive every
  // frame run in this test.
  lights->on_change = [&](bool) { ++switches; };
  auto lens = platform::Material::create();
  lights->lamp_materials.push_back(lens);
  accelerate_to(30);
  EXPECT_FALSE(lamp.active_self());
  drive([](VehicleInput& in) { in.brake = 1; });
  run(0.1f);
  EXPECT_TRUE(lamp.active_self());
  EXPECT_TRUE(lights->lit());
  EXPECT_TRUE(lens->emissive());
  drive([](VehicleInput& in) { in.throttle = 1; });
  run(0.1f);
  EXPECT_FALSE(lamp.active_self());
  EXPECT_FALSE(lens->emissive());
  // One change to lit and one back to dark make the minimum of two.
  EXPECT_GE(switches, 2);
}

TEST_F(CarTest, EngineNoteFollowsTheRpmAndTyresSquealWhenSliding) {
  flat_ground();
  make_car(kStarter);
  run(0.5f);
  auto* sound = car->get_component<platform::VehicleSound>();
  if (!sound || !sound->engine_source() || !sound->skid_source()) GTEST_FAIL() << "no car sound";
  // The pitch at idle is the baseline for the check under way, which asks for a rise of more than
  // 0.2.
  float idle = sound->engine_source()->pitch;
  EXPECT_TRUE(sound->engine_source()->is_playing());
  accelerate_to(40);
  run(0.3f);
  EXPECT_GT(sound->engine_source()->pitch, idle + 0.2f);
  EXPECT_EQ(sound->skid_source()->volume, 0.0f);
  // Handbrake and full steering together make the tyres slide, which the straight run before did
  // not, so the skid volume must now leave zero.
  drive([](VehicleInput& in) {
    in.handbrake = 1;
    in.steer = 1;
  });
  run(0.4f);
  EXPECT_GT(sound->skid_source()->volume, 0.1f);
  sound->mute_all(true);
  EXPECT_TRUE(sound->engine_source()->mute);
  EXPECT_TRUE(sound->skid_source()->mute);
  sound->mute_all(false);
  EXPECT_FALSE(sound->engine_source()->mute);
}

TEST_F(CarTest, PowerMultiplierScalesTheEngine) {
  flat_ground();
  make_car(kStarter);
  parts.drivetrain->powerMultiplier = 0;  // an unset tuning value reads as 0: no power
  drive([](VehicleInput& in) { in.throttle = 1; });
  run(3);
  EXPECT_LT(std::fabs(speed()), 0.1f);
  parts.drivetrain->powerMultiplier = 1;
  run(5);
  float normal = speed();
  parts.drivetrain->powerMultiplier = 2;
  // One frame with the doubled multiplier passes before the starting speed is read.
  run(0.02f);
  float t0 = speed();
  run(1);
  parts.drivetrain->powerMultiplier = 1;
  float t1 = speed();
  run(1);
  // Two one-second windows back to back are compared, the first at double power. If the second
  // gains 2 m/s, the first must have gained more than 2.8.
  EXPECT_GT(t1 - t0, (speed() - t1) * 1.4f);
  EXPECT_GT(normal, 5.0f);
}

// Same inputs, same world: the same positions after 3,000 steps.
std::uint64_t drive_script_hash() {
  CarRig rig;
  rig.flat_ground();
  for (int i = 0; i < 6; ++i) {
    auto& b = rig.engine.create_object("Crate");
    // The crates stand in a diagonal row from x -8, z 60 to x 7, z 95, ahead of the car, so
    // collisions can be part of the run.
    b.transform().set_position({static_cast<float>(i) * 3.0f - 8.0f, 0.5f, 60.0f + static_cast<float>(i) * 7.0f});
    b.add_component<platform::BoxCollider>();
    b.add_component<platform::Rigidbody>().set_mass(40);
  }
  rig.make_car(kStarter);
  int frame = 0;
  // The script reads the loop counter below by reference, so that counter is also its clock and
  // must be advanced once per frame.
  rig.drive([&frame](VehicleInput& in) {
    // In each 700 frames the throttle is on for 0 to 499, the car coasts for 500 to 599 and brakes
    // for 600 to 699.
    in.throttle = frame % 700 < 500 ? 1.0f : 0.0f;
    in.brake = frame % 700 >= 600 ? 1.0f : 0.0f;
    in.steer = std::sin(static_cast<float>(frame) * 0.013f);
    in.handbrake = frame % 900 > 850 ? 1.0f : 0.0f;
  });
  std::uint64_t h = 1469598103934665603ull;
  for (; frame < 3000; ++frame) {
    rig.engine.run_frame(0.02f);
    for (platform::GameObject* o : rig.engine.all_objects()) {
      Vec3 p = o->transform().position();
      std::uint32_t bits[3];
      // Hashing the exact bits of the floats, not rounded values, lets even a difference in the
      // last digit show.
      std::memcpy(bits, &p, sizeof bits);
      // Each word is mixed into the result of all words before it, so the order of objects and
      // frames counts as well as the positions.
      for (std::uint32_t b : bits) h = (h ^ b) * 1099511628211ull;
    }
  }
  return h;
}

TEST(VehicleDeterminism, SameInputsGiveTheSamePositionsAfter3000Steps) {
  std::uint64_t a = drive_script_hash();
  std::uint64_t b = drive_script_hash();
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace vehicle_test

namespace vehicle_test {
namespace {

// With the engine off (drivetrain disabled) and no driver, a parked car stays where it is on a
// slope, and a driver switched off releases every pedal.
TEST_F(SlopeTest, EngineOffParksTheCarAndADisabledDriverReleasesThePedals) {
  build();
  drive([](VehicleInput& in) { in.throttle = 1; });
  run(0.5f);
  driver->set_enabled(false);
  // No frame has run since the driver was disabled, so the pedals must be released by the
  // disabling itself.
  EXPECT_EQ(parts.dynamics->input().throttle, 0.0f);
  parts.drivetrain->set_enabled(false);
  run(3);
  Vec3 parked = pos();
  run(5);
  EXPECT_LT(platform::distance(pos(), parked), 0.05f);
}

}  // namespace
}  // namespace vehicle_test

namespace vehicle_test {
namespace {

// With an H-pattern shifter the driver's gear is the gear: no automatic shifts or reverse.
TEST_F(CarTest, HPatternShifterTakesTheDriversGear) {
  flat_ground();
  make_car(kStarter);
  parts.drivetrain->isHShifter = true;
  drive([](VehicleInput& in) {
    in.brake = 1;
    in.target_gear = platform::VehicleDrivetrain::kNeutral;
  });
  // Holding the brake at a standstill selects reverse with the automatic gearbox; here the car
  // must stay in neutral and not move.
  run(2);
  EXPECT_EQ(parts.drivetrain->gear(), platform::VehicleDrivetrain::kNeutral);
  EXPECT_NEAR(speed(), 0.0f, 0.05f);
  drive([](VehicleInput& in) {
    in.throttle = 1;
    in.target_gear = platform::VehicleDrivetrain::kFirst;
  });
  run(12);
  EXPECT_EQ(parts.drivetrain->gear(), platform::VehicleDrivetrain::kFirst);
  EXPECT_GT(parts.drivetrain->rpm(), parts.drivetrain->max_rpm * 0.9f);  // held in first, at the limiter
  drive([](VehicleInput& in) {
    in.throttle = 1;
    in.target_gear = platform::VehicleDrivetrain::kReverse;
  });
  // The car is still rolling forwards when reverse is chosen, so the twelve seconds cover slowing
  // down as well as backing up.
  run(12);
  EXPECT_EQ(parts.drivetrain->gear(), platform::VehicleDrivetrain::kReverse);
  EXPECT_LT(speed(), -1.0f);  // the throttle in reverse slows the car, then backs it up
}

}  // namespace
}  // namespace vehicle_test
