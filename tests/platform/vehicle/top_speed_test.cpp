#include <gtest/gtest.h>

#include <cstdio>

#include "vehicle_fixture.hpp"

namespace vehicle_test {
namespace {

struct Record {
  const char* name;
  platform::VehicleSetup spec;
};

class CatalogueCarTest : public CarTest, public ::testing::WithParamInterface<Record> {};

// Full throttle from a standstill on flat ground: the car moves at once, reaches 50 km/h within
// five seconds, and settles within 10 % of its record's top speed, in a straight line.
TEST_P(CatalogueCarTest, PullsAwayBrisklyAndReachesItsRecordTopSpeed) {
  flat_ground();
  const platform::VehicleSetup& spec = GetParam().spec;
  make_car(spec);
  run(1);  // settled on its springs
  const float start = pos().z;
  drive([](platform::VehicleInput& in) { in.throttle = 1; });
  run(0.3f);
  const float moved = pos().z - start;
  float to_50 = 0.3f;
  while (speed() * 3.6f < 50 && to_50 < 20) {
    run(0.02f);
    to_50 += 0.02f;
  }
  float best = 0;
  for (int s = 0; s < 120; ++s) {
    run(1);
    best = std::max(best, speed());
  }
  float kmh = best * 3.6f;
  std::printf("%s: %.0f cm in 0.3 s, 0-50 km/h %.2f s, top %.1f km/h of %.0f, gear %s, lateral %.2f m\n",
              GetParam().name, moved * 100, to_50, kmh, spec.top_speed_kmh, parts.drivetrain->gear_label().c_str(),
              pos().x);
  EXPECT_GT(moved, 0.1f);
  EXPECT_LE(to_50, 5.0f);
  EXPECT_GT(kmh, spec.top_speed_kmh * 0.9f);
  EXPECT_LT(kmh, spec.top_speed_kmh * 1.1f);
  EXPECT_NEAR(pos().x, 0.0f, 2.0f);
}

// The ten cars of assets/cars.txt (mass kg, power hp, top km/h, drive force N, brake force N,
// anti-roll, tyre friction), and two records at the ends of the range.
INSTANTIATE_TEST_SUITE_P(Records, CatalogueCarTest,
                         ::testing::Values(Record{"car0", {1000, 110, 150, 4300, 1500, 5000, 1.0f}},
                                           Record{"car1", {1080, 135, 165, 4800, 1650, 5500, 1.02f}},
                                           Record{"car2", {1150, 150, 175, 5300, 1800, 6000, 1.04f}},
                                           Record{"car3", {1230, 175, 185, 5850, 1950, 6500, 1.06f}},
                                           Record{"car4", {1300, 200, 195, 6350, 2100, 7000, 1.08f}},
                                           Record{"car5", {1380, 230, 205, 6950, 2250, 7500, 1.1f}},
                                           Record{"car6", {1470, 265, 215, 7650, 2400, 8000, 1.12f}},
                                           Record{"car7", {1560, 300, 228, 8250, 2600, 8500, 1.14f}},
                                           Record{"car8", {1720, 360, 242, 9350, 2800, 9000, 1.16f}},
                                           Record{"car9", {1900, 420, 260, 10650, 3000, 9500, 1.18f}},
                                           Record{"light_slow", {900, 90, 140, 3800, 1400, 5000, 1.0f}},
                                           Record{"heavy_fast", {2000, 380, 260, 10000, 3000, 9500, 1.15f}}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vehicle_test
