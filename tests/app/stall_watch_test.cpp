// When the autopilot counts a span without progress.
#include "app/stall_watch.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr double kFrame = 1.0 / 60;

// Plays `seconds` of frames; `remaining` and `waiting` describe the car at each moment.
int stalls_over(
    double seconds, const std::function<float(double)>& remaining,
    const std::function<bool(double)>& waiting = [](double) { return false; }, double replan_every = 1e9) {
  app::StallWatch watch;
  double planned = 0;
  for (double t = 0; t < seconds; t += kFrame) {
    const bool new_route = t == 0 || t - planned >= replan_every;
    if (new_route) planned = t;
    watch.update(t, false, new_route, remaining(t), waiting(t));
  }
  return watch.stalls();
}

TEST(StallWatch, AWedgedCarIsCountedEachSpan) {
  EXPECT_EQ(stalls_over(185, [](double) { return 300.0f; }), 2);
  // Rocking back and forth in one place never gets a good deal nearer.
  EXPECT_EQ(stalls_over(185, [](double t) { return 300.0f + 8.0f * static_cast<float>(std::sin(t)); }), 2);
  // Backing up and planning again every 15 s is no headway either.
  EXPECT_EQ(stalls_over(
                185, [](double t) { return 300.0f + static_cast<float>(std::fmod(t, 15.0)); },
                [](double) { return false; }, 15),
            2);
  // Nor does waiting for ever, as at a car that never moves off: some waiting is forgiven, not all.
  EXPECT_EQ(stalls_over(
                185, [](double) { return 300.0f; }, [](double) { return true; }),
            1);
}

TEST(StallWatch, HeadwayAndWaitsOnPurposeAreNoStall) {
  // A long leg at a crawl behind traffic: 300 m in 290 s.
  EXPECT_EQ(stalls_over(290, [](double t) { return 300.0f - static_cast<float>(t); }), 0);
  // Red lights of 40 s, each with a short run of 6 m to the next: a good deal nearer only every
  // other light, 100 s apart.
  auto light_ahead = [](double t) { return std::fmod(t, 50.0) < 40; };
  auto stop_and_go = [](double t) {
    return 300.0f - 6.0f * static_cast<float>(std::floor(t / 50) + (std::fmod(t, 50.0) < 40 ? 0 : 1));
  };
  EXPECT_EQ(stalls_over(400, stop_and_go, light_ahead), 0);
  EXPECT_GT(stalls_over(400, stop_and_go), 0) << "the same leg without the waits";
  // Driving away from the target is no headway, however fast.
  EXPECT_EQ(stalls_over(95, [](double t) { return 300.0f + 10.0f * static_cast<float>(t); }), 1);
}

TEST(StallWatch, APickUpOrDeliveryStartsAFreshSpan) {
  app::StallWatch watch;
  double t = 0;
  for (; t < 80; t += kFrame) watch.update(t, false, t == 0, 200, false);
  watch.update(t, true, false, 200, false);
  for (; t < 165; t += kFrame) watch.update(t, false, false, 200, false);
  EXPECT_EQ(watch.stalls(), 0);
  // A new target measures its headway from where the car is.
  watch.update(t, true, true, 600, false);
  for (; t < 230; t += kFrame) watch.update(t, false, false, 600 - static_cast<float>(t - 165), false);
  EXPECT_EQ(watch.stalls(), 0);
}

}  // namespace
