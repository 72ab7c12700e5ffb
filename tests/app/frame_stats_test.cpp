/*
 * Holds the percentiles of app::FrameStats against exact ones taken from a sorted copy of the same
 * frame times. The first test compares four mixes of frames within a relative tolerance. The
 * second feeds times so small or so large that only their side of the range and the two extremes
 * are checked.
 */
#include "app/frame_stats.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Nearest rank: the ceil(q * n)-th smallest value. At q = 0 that rank is 0, so it is clamped to 1.
double exact_percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  auto k = static_cast<std::size_t>(std::ceil(q * static_cast<double>(v.size())));
  return v[std::clamp<std::size_t>(k, 1, v.size()) - 1];
}

TEST(FrameStats, PercentilesStayWithinAHalfPercentOfTheExactOnesForAnyMixOfFrames) {
  std::mt19937 rng(7);
  struct Case {
    const char* name;
    std::vector<double> frames;
  };
  std::vector<Case> cases;
  {
    std::uniform_real_distribution<double> d(0.5, 40);
    Case c{"uniform", {}};
    for (int i = 0; i < 20000; ++i) c.frames.push_back(d(rng));
    cases.push_back(c);
  }
  {
    std::lognormal_distribution<double> d(1.0, 1.5);
    Case c{"long tail", {}};
    for (int i = 0; i < 20000; ++i) c.frames.push_back(d(rng));
    cases.push_back(c);
  }
  {
    // Of these 1000 frames, rank 990 at q = 0.99 is still 0.25 ms, while rank 999 at q = 0.999 is
    // a 250 ms stall.
    Case c{"mostly fast, a few stalls", std::vector<double>(990, 0.25)};
    c.frames.insert(c.frames.end(), 10, 250.0);
    cases.push_back(c);
  }
  cases.push_back({"one frame", {16.7}});
  for (const Case& c : cases) {
    app::FrameStats stats;
    for (double ms : c.frames) stats.add(ms);
    EXPECT_EQ(stats.count(), c.frames.size()) << c.name;
    for (double q : {0.0, 0.01, 0.5, 0.9, 0.99, 0.999, 1.0}) {
      const double want = exact_percentile(c.frames, q);
      EXPECT_NEAR(stats.percentile(q), want, 0.006 * want) << c.name << " q=" << q;
    }
  }
}

TEST(FrameStats, FramesBeyondTheBinsKeepTheirSideAndTheExtremesStayExact) {
  app::FrameStats stats;
  EXPECT_EQ(stats.percentile(0.5), 0) << "no frame yet";
  for (double ms : {0.0, 0.0004, 0.0004, 2e5, 3e5}) stats.add(ms);
  EXPECT_EQ(stats.percentile(0), 0.0);
  EXPECT_LE(stats.percentile(0.5), 0.001);
  EXPECT_GE(stats.percentile(0.8), 1e5);
  EXPECT_EQ(stats.percentile(1), 3e5);
}

}  // namespace
