#include <gtest/gtest.h>

#include <cstdio>

#include "vehicle_fixture.hpp"

namespace vehicle_test {
namespace {

struct Record {
  const char* name;
  platform::VehicleSetup spec;
};

class TopSpeedTest : public CarTest, public ::testing::WithParamInterface<Record> {};

// Full throttle on flat ground until the speed settles: within 10 % of the record's top speed.
TEST_P(TopSpeedTest, ReachesItsRecordTopSpeed) {
  flat_ground();
  const platform::VehicleSetup& spec = GetParam().spec;
  make_car(spec);
  drive([](platform::VehicleInput& in) { in.throttle = 1; });
  float best = 0;
  for (int s = 0; s < 120; ++s) {
    run(1);
    best = std::max(best, speed());
  }
  float kmh = best * 3.6f;
  std::printf("%s: top %.1f km/h of %.0f, gear %s, x %.0f m, lateral %.2f m\n", GetParam().name, kmh,
              spec.top_speed_kmh, parts.drivetrain->gear_label().c_str(), pos().z, pos().x);
  EXPECT_GT(kmh, spec.top_speed_kmh * 0.9f);
  EXPECT_LT(kmh, spec.top_speed_kmh * 1.1f);
  EXPECT_NEAR(pos().x, 0.0f, 2.0f);  // a straight line
}

// Catalogue cars (mass kg, power hp, top km/h, drive force N, brake force N, anti-roll, tyre friction)
// and two records at the ends of the range.
INSTANTIATE_TEST_SUITE_P(Records, TopSpeedTest,
                         ::testing::Values(Record{"starter", {1000, 110, 150, 2600, 1500, 5000, 1.0f}},
                                           Record{"middle", {1380, 230, 205, 4600, 2250, 7500, 1.1f}},
                                           Record{"fastest", {1900, 420, 260, 7200, 3000, 9500, 1.18f}},
                                           Record{"light_slow", {900, 90, 140, 2400, 1400, 5000, 1.0f}},
                                           Record{"heavy_fast", {2000, 380, 260, 7000, 3000, 9500, 1.15f}}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vehicle_test
