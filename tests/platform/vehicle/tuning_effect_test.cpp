// What the garage's tuning values do to a car in the physics: engine stages pull harder and reach
// a higher top speed, stiffer springs ride higher and pass bumps on to the body, and weaker
// brakes stop the car later. The starter taxi's record on flat ground throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_axles.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"
#include "vehicle_fixture.hpp"

namespace vehicle_test {
namespace {

using platform::VehicleInput;

const platform::VehicleSetup kStarter{1000, 110, 150, 4300, 1500, 5000, 1.0f};

struct Pull {
  float to_60 = 0;     // s from a standstill to 60 km/h, mostly as much as the tyres take
  float from_60 = 0;   // s from 60 to 120 km/h, as much as the engine gives
  float top = 0;       // km/h after two minutes of full throttle
  float foreseen = 0;  // km/h, the top speed the car's figures give for the multiplier
};

Pull full_throttle(float power) {
  CarRig rig;
  rig.flat_ground();
  rig.make_car(kStarter);
  rig.parts.drivetrain->powerMultiplier = power;
  rig.run(1);
  rig.drive([](VehicleInput& in) { in.throttle = 1; });
  Pull r;
  r.foreseen = rig.parts.dynamics->top_speed(power) * 3.6f;
  for (float* t : {&r.to_60, &r.from_60}) {
    const float target = t == &r.to_60 ? 60.0f : 120.0f;
    while (rig.speed() * 3.6f < target && *t < 60) {
      rig.run(0.02f);
      *t += 0.02f;
    }
  }
  for (int s = 0; s < 120; ++s) {
    rig.run(1);
    r.top = std::max(r.top, rig.speed() * 3.6f);
  }
  return r;
}

TEST(Tuning, EachEngineStagePullsHarderAndRunsFaster) {
  const std::array<float, 4> stages{1.0f, 1.2f, 1.4f, 2.0f};
  std::array<Pull, 4> runs{};
  for (std::size_t i = 0; i < stages.size(); ++i) {
    runs[i] = full_throttle(stages[i]);
    std::printf("power x%.1f: 0-60 km/h %.2f s, 60-120 km/h %.2f s, top %.1f km/h (foreseen %.1f)\n", stages[i],
                runs[i].to_60, runs[i].from_60, runs[i].top, runs[i].foreseen);
    EXPECT_NEAR(runs[i].foreseen, runs[i].top, runs[i].top * 0.04f) << "stage x" << stages[i];
  }
  for (std::size_t i = 1; i < stages.size(); ++i) {
    EXPECT_LE(runs[i].to_60, runs[i - 1].to_60) << "stage x" << stages[i];
    EXPECT_LT(runs[i].from_60, runs[i - 1].from_60 * 0.95f) << "stage x" << stages[i];
    EXPECT_GT(runs[i].top, runs[i - 1].top + 3.0f) << "stage x" << stages[i];
  }
}

// Coasting at 40 km/h over a bump 8 cm high: how low the car rides before it, and how hard its
// body is thrown up.
struct Ride {
  float height = 0;  // m of the body above the ground at rest
  float jolt = 0;    // m/s of the body's upward speed at the most
};

Ride over_a_bump(float spring_rate) {
  CarRig rig;
  rig.flat_ground();
  auto& bump = rig.engine.create_object("Bump");
  bump.transform().set_position({0, 0.04f, 40});
  bump.add_component<platform::BoxCollider>().set_size({8, 0.08f, 0.5f});
  rig.make_car(kStarter);
  for (platform::VehicleAxle* a : {&rig.parts.axles->frontAxle, &rig.parts.axles->rearAxle})
    a->suspensionRate = spring_rate;
  rig.parts.dynamics->ApplyWheelParams();
  rig.run(2);
  Ride r;
  r.height = rig.pos().y;
  rig.accelerate_to(40);
  rig.drive([](VehicleInput&) {});
  while (rig.pos().z < 50) {
    rig.run(0.02f);
    r.jolt = std::max(r.jolt, rig.parts.rigidbody->velocity().y);
  }
  return r;
}

// From 70 km/h with the brake pedal held down: how far the car runs.
float stopping_distance(float brake_torque) {
  CarRig rig;
  rig.flat_ground();
  rig.make_car(kStarter);
  for (platform::VehicleAxle* a : {&rig.parts.axles->frontAxle, &rig.parts.axles->rearAxle}) {
    a->brakeFrictionTorque = brake_torque;
  }
  rig.parts.dynamics->ApplyWheelParams();
  rig.accelerate_to(70);
  const float start = rig.pos().z;
  rig.drive([](VehicleInput& in) { in.brake = 1; });
  for (int i = 0; i < 1000 && rig.speed() > 0.05f; ++i) rig.run(0.02f);
  return rig.pos().z - start;
}

TEST(Tuning, StifferSpringsRideHigherAndJoltHarderOverABump) {
  const Ride soft = over_a_bump(15000);
  const Ride stiff = over_a_bump(40000);
  std::printf("ride height soft %.3f stiff %.3f m; jolt soft %.2f stiff %.2f m/s\n", soft.height, stiff.height,
              soft.jolt, stiff.jolt);
  EXPECT_GT(stiff.height, soft.height + 0.05f);
  EXPECT_GT(stiff.jolt, soft.jolt * 1.3f);
}

TEST(Tuning, WeakerBrakesStopLater) {
  const std::array<float, 3> torques{250, 500, 1000};  // N m at each wheel
  std::array<float, 3> distances{};
  for (std::size_t i = 0; i < torques.size(); ++i) distances[i] = stopping_distance(torques[i]);
  std::printf("stopping from 70 km/h: %.1f %.1f %.1f m\n", distances[0], distances[1], distances[2]);
  EXPECT_GT(distances[0], distances[1] * 1.5f);
  EXPECT_GT(distances[1], distances[2] * 1.2f);
}

}  // namespace
}  // namespace vehicle_test
