/*
 * Checks that an audio source reports the same playing state and time whether there is no sound
 * service, a service without a device, or one on SDL's dummy driver. The state tests run each case
 * against all three and move time by running engine frames. The tests after them either use the
 * shared fixture, some pulling the mix by hand to listen to it, or build their own engine to
 * follow a device that fails, opens late or mixes on its own thread.
 */
#include "platform/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "audio_fixture.hpp"
#include "platform/audio/audio_synth.hpp"
#include "platform/core/log.hpp"

using namespace platform;
using testing_support::run_frames;
using testing_support::run_seconds;

namespace {

// None adds no service at all, NoDevice adds one that is told not to open a device, and
// DummyDevice opens SDL's dummy driver, which needs no sound hardware.
enum class Service { None, NoDevice, DummyDevice };

struct ServiceRow {
  const char* name;
  Service service;
};

// The same game logic must see the same source states whatever the sound service does.
class AudioSourceStateTest : public ::testing::TestWithParam<ServiceRow> {
 protected:
  void SetUp() override {
    if (GetParam().service == Service::None) return;
    AudioDeviceSettings settings;
    settings.open_device = GetParam().service == Service::DummyDevice;
    settings.driver = "dummy";
    engine.add_subsystem(std::make_unique<AudioSystem>(settings));
  }
  AudioSource& source(float seconds) {
    auto& s = engine.create_object("Speaker").add_component<AudioSource>();
    s.play_on_awake = false;
    s.clip = AudioFixture::constant(0.1f, seconds);
    return s;
  }
  // Declared before the engine, so the variable is cleared before SetUp builds the service and
  // comes back only after the engine is gone.
  ScopedUnsetEnv driver_from_environment{"SDL_AUDIODRIVER"};
  Engine engine;
};

TEST_P(AudioSourceStateTest, NonLoopingClipStopsPlayingAtItsEnd) {
  auto& s = source(0.5f);
  EXPECT_FLOAT_EQ(s.clip_length(), 0.5f);
  s.play();
  run_seconds(engine, 0.45);
  EXPECT_TRUE(s.is_playing());
  EXPECT_NEAR(s.time(), 0.45f, 0.01f);
  // This makes 0.55 s in all, beyond the 0.5 s clip, and the position goes back to 0 rather than
  // staying at the end.
  run_seconds(engine, 0.1);
  EXPECT_FALSE(s.is_playing());
  EXPECT_EQ(s.time(), 0.0f);
}

TEST_P(AudioSourceStateTest, SoundRunsOnWhileTheGameIsPaused) {
  auto& s = source(0.5f);
  s.play();
  engine.set_time_scale(0);
  run_frames(engine, 36);
  EXPECT_FALSE(s.is_playing()) << "a click in a pause menu ends like any other";
}

TEST_P(AudioSourceStateTest, PlayRestartsTheMainClipAndOneShotsAddToIt) {
  auto& s = source(1);
  s.play();
  run_seconds(engine, 0.5);
  s.play();
  EXPECT_EQ(s.time(), 0.0f);
  s.play_one_shot(AudioFixture::constant(0.1f, 2));
  // The main clip was restarted and lasts 1 s, so it has ended by now, while the 2 s one-shot has
  // half a second left. is_playing covers both, but time follows only the main clip.
  run_seconds(engine, 1.5);
  EXPECT_TRUE(s.is_playing()) << "the one-shot outlasts the main clip";
  EXPECT_EQ(s.time(), 0.0f);
  s.stop();
  EXPECT_FALSE(s.is_playing());
}

INSTANTIATE_TEST_SUITE_P(Services, AudioSourceStateTest,
                         ::testing::Values(ServiceRow{"NoService", Service::None},
                                           ServiceRow{"NoDevice", Service::NoDevice},
                                           ServiceRow{"DummyDevice", Service::DummyDevice}),
                         [](const auto& row_info) { return std::string(row_info.param.name); });

using AudioSourceTest = AudioFixture;

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectComesAlive) {
  engine.begin_build();
  GameObject& o = engine.create_object("Intro");
  auto& s = o.add_component<AudioSource>();
  s.clip = constant(0.1f, 1);
  // The object is inactive before the build ends, so the source must wait for set_active(true) to
  // start.
  o.set_active(false);
  engine.end_build();
  EXPECT_FALSE(s.is_playing());
  o.set_active(true);
  EXPECT_TRUE(s.is_playing());
  EXPECT_GT(peak(hear(64)), 0.0f);
}

TEST_F(AudioSourceTest, PlayingADisabledSourceLogsAndDoesNothing) {
  auto& s = source(constant(0.1f, 1));
  s.set_enabled(false);
  Log::begin_capture();
  s.play();
  s.play_one_shot(constant(0.1f, 1));
  auto lines = Log::end_capture();
  EXPECT_FALSE(s.is_playing());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Can not play a disabled audio source");
}

TEST_F(AudioSourceTest, MuteSilencesButTimeGoesOn) {
  auto& s = source(constant(0.1f, 1));
  s.play();
  s.mute = true;
  run_seconds(engine, 0.25);
  // This first block is thrown away; only the one after it has to be silent, which gives the mute
  // a block to take effect.
  hear(256);
  EXPECT_EQ(peak(hear(256)), 0.0f);
  EXPECT_NEAR(s.time(), 0.25f, 0.01f);
}

TEST(AudioSystemTest, UnavailableDeviceIsLoggedOnceAndTheGameRunsSilent) {
  ScopedUnsetEnv driver_from_environment("SDL_AUDIODRIVER");
  Engine engine;
  AudioDeviceSettings settings;
  settings.driver = "no-such-driver";
  Log::begin_capture();
  auto& audio = engine.add_subsystem(std::make_unique<AudioSystem>(settings));
  auto& s = engine.create_object("Speaker").add_component<AudioSource>();
  s.clip = AudioSynth::beep();
  s.play();
  run_seconds(engine, 1);
  auto lines = Log::end_capture();
  EXPECT_FALSE(audio.device_open());
  // One line for the failed device and none for the play or the frames that follow.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Audio device unavailable: ", 0), 0u) << lines[0];
  EXPECT_FALSE(s.is_playing());
}

TEST(AudioSystemTest, DeviceAskedForLaterOpensOnlyWhenAskedAndOnce) {
  ScopedUnsetEnv driver_from_environment("SDL_AUDIODRIVER");
  Engine engine;
  AudioDeviceSettings settings;
  settings.driver = "dummy";
  settings.open_later = true;
  auto& audio = engine.add_subsystem(std::make_unique<AudioSystem>(settings));
  auto& s = engine.create_object("Speaker").add_component<AudioSource>();
  s.clip = AudioSynth::engine_loop();
  s.loop = true;
  s.play();
  engine.run_frame(1.0f / 60.0f);
  EXPECT_FALSE(audio.device_open());
  audio.open_device();
  ASSERT_TRUE(audio.device_open());
  audio.open_device();
  EXPECT_TRUE(audio.device_open());
  engine.run_frame(1.0f / 60.0f);
  EXPECT_TRUE(s.is_playing());
}

TEST(AudioSystemTest, OpenDeviceMixesOnItsOwnThread) {
  ScopedUnsetEnv driver_from_environment("SDL_AUDIODRIVER");
  Engine engine;
  AudioDeviceSettings settings;
  settings.driver = "dummy";
  auto& audio = engine.add_subsystem(std::make_unique<AudioSystem>(settings));
  ASSERT_TRUE(audio.device_open());
  auto& loop = engine.create_object("Loop").add_component<AudioSource>();
  loop.clip = AudioSynth::engine_loop();
  loop.loop = true;
  loop.play();
  // The device thread, not the test, carries this voice to its end.
  AudioVoice shot = audio.mixer().play(AudioFixture::constant(0.1f, 0.02f), {});
  // The time limit makes a device thread that never mixes fail the check below instead of hanging
  // the test.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (audio.mixer().is_sounding(shot) && std::chrono::steady_clock::now() < deadline) {
    // The pitch climbs from 1 in steps of 0.1 and drops back to 1 once past 1.5, so it keeps
    // changing while the other thread mixes.
    loop.pitch = loop.pitch > 1.5f ? 1.0f : loop.pitch + 0.1f;
    engine.run_frame(1.0f / 60.0f);
    // run_frame moves only engine time; the device thread needs real time to mix.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(audio.mixer().is_sounding(shot));
  EXPECT_TRUE(loop.is_playing());
  loop.stop();
  run_frames(engine, 1);
  EXPECT_FALSE(loop.is_playing());
}

}  // namespace
