#include "platform/anim/animation_clip.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

// A fade track with keys at 0, 1 and 3 seconds; each row is a time and the alpha it must give.
TEST(AnimationTrackTest, SamplingHoldsTheEndsForAnyTimeNaNAndInfinityIncluded) {
  AnimationClip clip;
  clip.fade("", {{0, 0.0f}, {1, 1.0f}, {3, 0.5f}});
  const AnimationTrack& track = clip.tracks().front();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Row {
    float time;
    float alpha;
  };
  for (Row r : {Row{-1, 0}, Row{0, 0}, Row{0.5f, 0.5f}, Row{1, 1}, Row{2, 0.75f}, Row{3, 0.5f}, Row{9, 0.5f},
                Row{kNaN, 0}, Row{kInf, 0.5f}, Row{-kInf, 0}, Row{std::nextafter(3.0f, 0.0f), 0.5f}}) {
    EXPECT_NEAR(track.sample(r.time)[0], r.alpha, 1e-5f) << "at " << r.time;
  }
  AnimationClip single;
  single.fade("", {{2, 0.25f}});
  for (float t : {kNaN, 2.0f, kInf}) EXPECT_EQ(single.tracks().front().sample(t)[0], 0.25f) << "at " << t;
}

}  // namespace
