/*
 * Checks how far the front wheels turn under full steering and how fast they return when it is
 * released. One test queries the steering limit directly, then corners at about 50 km/h and
 * derives grip and slide from the rigidbody's motion; the other repeats the release at rest and at
 * speed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"
#include "vehicle_fixture.hpp"

namespace vehicle_test {
namespace {

using platform::VehicleInput;

const platform::VehicleSetup kStarter{1000, 110, 150, 4300, 1500, 5000, 1.0f};

float front_angle(const CarRig& rig) { return rig.parts.dynamics->wheels().front()->steer_angle(); }

// Full steering is full lock at a crawl and, at speed, the sharpest turn the tyres hold: the car
// corners hard without spinning, and the same input cannot throw it sideways into a wall.
TEST_F(CarTest, FullSteeringAtSpeedAsksNoMoreThanTheTyresGrip) {
  flat_ground();
  make_car(kStarter);
  run(1);
  EXPECT_FLOAT_EQ(parts.dynamics->steer_limit(35, 0), 35);
  EXPECT_FLOAT_EQ(parts.dynamics->steer_limit(35, 3), 35);
  EXPECT_LT(parts.dynamics->steer_limit(35, 50 / 3.6f), 8);
  // At a fixed sideways acceleration the usable angle falls roughly with the square of speed, so
  // doubling it leaves about a quarter, well under the third allowed.
  EXPECT_LT(parts.dynamics->steer_limit(35, 30), parts.dynamics->steer_limit(35, 15) / 3);

  accelerate_to(50);
  drive([this](VehicleInput& in) {
    // Throttle is given only below 50 km/h, to hold the speed through the turn.
    in.throttle = speed() < 50 / 3.6f ? 0.6f : 0.0f;
    in.steer = 1;
  });
  run(1.5f);
  const platform::Rigidbody& rb = *parts.rigidbody;
  float yaw_rate = std::fabs(rb.angular_velocity().y);
  // Sideways acceleration in a steady turn is yaw rate times speed: 0.5 rad/s at 13.9 m/s is about
  // 0.7 g.
  float lateral_g = yaw_rate * speed() / 9.81f;
  platform::Vec3 v = rb.velocity();
  float slide =
      std::atan2(std::fabs(dot(v, car->transform().right())), dot(v, car->transform().forward())) * platform::kRadToDeg;
  std::printf("full steering at 50 km/h: wheels %.1f deg, %.2f g, sliding %.1f deg, %.0f km/h\n", front_angle(*this),
              lateral_g, slide, speed() * 3.6f);
  EXPECT_GT(lateral_g, 0.5f);
  EXPECT_LT(lateral_g, 1.05f);
  EXPECT_LT(slide, 6.0f) << "turning, not spinning";
  EXPECT_GT(speed(), 35 / 3.6f);
}

TEST_F(CarTest, ReleasedSteeringCentresTheWheelsWithinAFifthOfASecond) {
  flat_ground();
  make_car(kStarter);
  run(1);
  for (float kmh : {0.0f, 50.0f}) {
    if (kmh > 0) accelerate_to(kmh);
    drive([](VehicleInput& in) { in.steer = -1; });
    run(0.5f);
    // Makes sure the wheels were really turned, or the centring check would prove nothing.
    ASSERT_LT(front_angle(*this), -2.0f);
    drive([](VehicleInput&) {});
    run(0.2f);
    EXPECT_NEAR(front_angle(*this), 0.0f, 0.3f) << kmh << " km/h";
  }
}

}  // namespace
}  // namespace vehicle_test
