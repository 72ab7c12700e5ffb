/*
 * Pulls blocks of mixed sound by hand and checks the samples, so volume, overlap, pitch and
 * panning are tested without a device. Two clocks run side by side: hear() moves the mixer's
 * voices on, while engine frames move the sources' own time and carry changed settings to the
 * voices. A test therefore steps whichever clock its check depends on, sometimes both. Constant
 * clips make sums exact, and sine clips allow pitch to be counted.
 */
#include "platform/audio/audio_mixer.hpp"

#include <gtest/gtest.h>

#include "audio_fixture.hpp"

using namespace platform;
using testing_support::run_frames;

namespace {

using AudioMixerTest = AudioFixture;

// Counts sign changes in the left channel: samples are interleaved, so i - 2 is the previous left
// sample. Zero counts as positive, so a wave that touches 0 on its way up is counted once.
int zero_crossings(const std::vector<float>& stereo) {
  int n = 0;
  for (std::size_t i = 2; i < stereo.size(); i += 2) {
    if ((stereo[i - 2] < 0) != (stereo[i] < 0)) ++n;
  }
  return n;
}

TEST_F(AudioMixerTest, LoopingSourceKeepsSoundingPastTheClipEnd) {
  auto& s = source(sine(440, 0.1f), true);
  s.play();
  // Ten blocks of 0.05 s: five clip lengths, each block still carrying the tone.
  for (int block = 0; block < 10; ++block) {
    // The sine has an amplitude of 0.5, so 0.4 leaves room for resampling while a silent block
    // still fails.
    EXPECT_GT(peak(hear(kRate / 20)), 0.4f) << "block " << block;
  }
  // Half a second of frames is five times the 0.1 s clip, so the source's time must have wrapped
  // too.
  run_frames(engine, 30);
  EXPECT_TRUE(s.is_playing());
  EXPECT_LT(s.time(), s.clip_length()) << "time wraps round the loop";
}

TEST_F(AudioMixerTest, StoppedOrDisabledSourceIsSilent) {
  auto& never = source(sine(440, 0.5f));
  auto& stopped = source(sine(440, 0.5f), true);
  auto& hidden = source(sine(440, 0.5f), true);
  EXPECT_EQ(peak(hear(1024)), 0.0f) << "nothing plays before play()";
  stopped.play();
  hidden.play();
  EXPECT_GT(peak(hear(1024)), 0.4f);
  stopped.stop();
  hidden.game_object().set_active(false);
  // Gives the engine a frame between the change and the listening. The count at the end also shows
  // that the voices are released, not just turned down to nothing.
  run_frames(engine, 1);
  EXPECT_EQ(peak(hear(4096)), 0.0f);
  EXPECT_FALSE(stopped.is_playing());
  EXPECT_FALSE(hidden.is_playing());
  EXPECT_FALSE(never.is_playing());
  EXPECT_EQ(audio->mixer().active_voices(), 0u);
}

TEST_F(AudioMixerTest, MasterVolumeZeroSilencesAndOneRestores) {
  auto& s = source(constant(0.25f, 1), true);
  s.play();
  EXPECT_FLOAT_EQ(peak(hear(256)), 0.25f);
  AudioListener::set_volume(0);
  hear(256);  // the change ramps over one block
  EXPECT_EQ(peak(hear(256)), 0.0f);
  EXPECT_TRUE(s.is_playing()) << "muting all sound does not stop anything";
  AudioListener::set_volume(1);
  hear(256);
  EXPECT_FLOAT_EQ(peak(hear(256)), 0.25f);
}

TEST_F(AudioMixerTest, OneShotsOverlapEachOtherAndTheMainClip) {
  auto& s = source(constant(0.1f, 1), true);
  auto shot = constant(0.2f, 0.01f);  // 480 frames
  s.play();
  s.play_one_shot(shot);
  // Hears half of the 480-frame shot: 0.1 + 0.2 = 0.3. The second shot then starts at frame 240
  // and ends at 720, so from 480 on only it and the main clip sound, 0.1 + 0.1 = 0.2.
  auto first = hear(240);
  EXPECT_FLOAT_EQ(first[0], 0.3f);
  s.play_one_shot(shot, 0.5f);
  auto both = hear(240);
  EXPECT_FLOAT_EQ(both[0], 0.4f) << "main 0.1 + first shot 0.2 + second shot 0.2 * 0.5";
  auto after_first = hear(240);
  EXPECT_FLOAT_EQ(after_first[0], 0.2f);
  EXPECT_FLOAT_EQ(peak(hear(480)), 0.1f) << "only the looping main clip is left";
  EXPECT_TRUE(s.is_playing());
}

TEST_F(AudioMixerTest, StereoClipKeepsItsChannelsAndVolumeScalesBoth) {
  std::vector<float> frames;
  for (int i = 0; i < kRate; ++i) frames.insert(frames.end(), {0.1f, -0.3f});
  auto& s = source(AudioClip::create("stereo", 2, kRate, std::move(frames)), true);
  s.volume = 0.5f;
  s.play();
  auto out = hear(128);
  // Entries 254 and 255 are the left and right samples of the last of 128 frames: 0.1 * 0.5 and
  // -0.3 * 0.5. Swapped or merged channels would show at once.
  EXPECT_FLOAT_EQ(out[254], 0.05f);
  EXPECT_FLOAT_EQ(out[255], -0.15f);
}

struct PitchRow {
  float pitch;
};

class AudioPitchTest : public AudioFixture, public ::testing::WithParamInterface<PitchRow> {};

TEST_P(AudioPitchTest, PitchScalesThePlaybackRate) {
  const float pitch = GetParam().pitch;
  auto& s = source(sine(441, 2), true);
  s.pitch = pitch;
  s.play();
  // One second of output holds 441 * pitch periods, two crossings each.
  const int crossings = zero_crossings(hear(kRate));
  // Pitch 2 gives about 1764 crossings. Pitch 3 runs past the two-second clip, but 882 whole
  // periods fit in it, so the seam adds no stray crossings.
  EXPECT_NEAR(crossings, 2 * 441 * pitch, 3);
  // The second of sound pulled above has not moved the source's clock; these 30 frames do, to 0.5
  // * 3 = 1.5 s at the highest pitch, still short of the loop point.
  run_frames(engine, 30);
  EXPECT_NEAR(s.time(), 0.5f * pitch, 1e-3f) << "the source's own clock follows the pitch too";
}

INSTANTIATE_TEST_SUITE_P(Rates, AudioPitchTest,
                         ::testing::Values(PitchRow{0.5f}, PitchRow{1}, PitchRow{2}, PitchRow{3}));

TEST_F(AudioMixerTest, PitchChangeWhilePlayingReachesTheVoice) {
  auto& s = source(sine(441, 2), true);
  s.play();
  const int before = zero_crossings(hear(kRate / 2));
  s.pitch = 2;
  // The new pitch travels to the voice with an engine frame, so it has to run before the next
  // block is pulled.
  run_frames(engine, 1);
  hear(512);  // settles on the new rate
  const int after = zero_crossings(hear(kRate / 2));
  EXPECT_NEAR(after, 2 * before, 4);
}

struct DistanceRow {
  const char* name;
  Vec3 source_position;
  float left, right;
};

class AudioDistanceTest : public AudioFixture, public ::testing::WithParamInterface<DistanceRow> {};

TEST_P(AudioDistanceTest, SpatialSourcesFadeWithDistanceAndPanToTheListenersSide) {
  const DistanceRow& row = GetParam();
  engine.create_object("Ears").add_component<AudioListener>();
  auto& s = source(constant(0.5f, 1), true);
  s.spatial_blend = 1;
  // Full volume up to 10, then a straight fall to silence at 110. At 60 the gain is (110 - 60) /
  // 100 = 0.5, which turns the clip's 0.5 into 0.25. The sideways rows lie inside 10, so they show
  // panning alone.
  s.min_distance = 10;
  s.max_distance = 110;
  s.transform().set_position(row.source_position);
  s.play();
  auto out = hear(64);
  EXPECT_NEAR(out[0], row.left, 1e-4f);
  EXPECT_NEAR(out[1], row.right, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Positions, AudioDistanceTest,
                         ::testing::Values(DistanceRow{"Inside", {0, 0, 5}, 0.5f, 0.5f},
                                           DistanceRow{"Halfway", {0, 0, 60}, 0.25f, 0.25f},
                                           DistanceRow{"Beyond", {0, 0, 200}, 0, 0},
                                           DistanceRow{"Right", {5, 0, 0}, 0, 0.5f},
                                           DistanceRow{"Left", {-5, 0, 0}, 0.5f, 0}),
                         [](const auto& row_info) { return std::string(row_info.param.name); });

TEST_F(AudioMixerTest, FinishedVoicesAreFreedSoManyShortSoundsNeverRunOut) {
  // The source has no main clip; one-shots work without one.
  auto& s = source(nullptr);
  auto shot = constant(0.1f, 0.05f);
  for (int i = 0; i < 400; ++i) {
    s.play_one_shot(shot);
    run_frames(engine, 1);
    // A shot lasts 2400 frames and each pass mixes 800, so about three overlap at a time. If
    // finished voices were kept, the count would climb towards 400.
    hear(kRate / 60);
  }
  EXPECT_LT(audio->mixer().active_voices(), 8u);
  EXPECT_GT(peak(hear(64)), 0.0f) << "the latest shot still found a voice";
}

}  // namespace
