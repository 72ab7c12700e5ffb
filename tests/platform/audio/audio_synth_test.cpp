/*
 * Runs one parameterised check over a table of synthesised sounds. Each row supplies a factory, a
 * loop flag and a length range; the test makes the clip, scans its samples once for the peak and
 * the largest step, then judges the ending by whether the sound loops. A new sound needs only a
 * new row.
 */
#include "platform/audio/audio_synth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace platform;

namespace {

struct SynthRow {
  const char* name;
  std::function<std::shared_ptr<AudioClip>()> make;
  // Chooses the ending check: a loop is held to its seam, a one-shot cue to a near-silent last
  // sample.
  bool loops;
  float min_seconds, max_seconds;
};

class AudioSynthTest : public ::testing::TestWithParam<SynthRow> {};

TEST_P(AudioSynthTest, ClipIsAudibleBoundedAndJoinsCleanly) {
  const SynthRow& row = GetParam();
  auto clip = row.make();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sample_rate(), AudioSynth::kSampleRate);
  EXPECT_GE(clip->length(), row.min_seconds);
  EXPECT_LE(clip->length(), row.max_seconds);
  const auto& s = clip->samples();
  float peak = 0, largest_step = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Checked before the maxima, because std::max(peak, NaN) keeps peak and a NaN sample would
    // slip through unnoticed.
    ASSERT_TRUE(std::isfinite(s[i])) << i;
    peak = std::max(peak, std::fabs(s[i]));
    if (i > 0) largest_step = std::max(largest_step, std::fabs(s[i] - s[i - 1]));
  }
  // The lower bound rejects a clip that is nearly silent, the upper one a clip beyond full scale.
  EXPECT_GT(peak, 0.3f);
  EXPECT_LE(peak, 1.0f);
  if (row.loops) {
    // The wrap from the last sample to the first is no bigger a step than any inside the clip.
    EXPECT_LE(std::fabs(s.front() - s.back()), largest_step) << "seam";
  } else {
    EXPECT_LT(std::fabs(s.back()), 0.01f) << "a cue ends in silence, so it never ends on a click";
  }
  // The factory runs a second time and the samples must match exactly, so any noise in a sound has
  // to come from a repeatable sequence.
  EXPECT_EQ(row.make()->samples(), s) << "the same sound every time";
}

INSTANTIATE_TEST_SUITE_P(Sounds, AudioSynthTest,
                         ::testing::Values(SynthRow{"Click", AudioSynth::click, false, 0.005f, 0.05f},
                                           SynthRow{"Tick", AudioSynth::tick, false, 0.01f, 0.1f},
                                           SynthRow{"Beep", [] { return AudioSynth::beep(); }, false, 0.05f, 0.5f},
                                           SynthRow{"Chime", AudioSynth::chime, false, 0.3f, 2},
                                           SynthRow{"Horn", AudioSynth::horn, true, 0.2f, 2},
                                           SynthRow{"EngineStart", AudioSynth::engine_start, false, 0.8f, 3},
                                           SynthRow{"EngineStop", AudioSynth::engine_stop, false, 0.5f, 3},
                                           SynthRow{"EngineLoop", AudioSynth::engine_loop, true, 0.2f, 2},
                                           SynthRow{"TyreSqueal", AudioSynth::tyre_squeal_loop, true, 0.2f, 2},
                                           SynthRow{"Indicator", AudioSynth::indicator_tick_tock, true, 0.4f, 2},
                                           SynthRow{"ParkingBeep", AudioSynth::parking_beep, false, 0.03f, 0.3f}),
                         [](const auto& row_info) { return std::string(row_info.param.name); });

}  // namespace
