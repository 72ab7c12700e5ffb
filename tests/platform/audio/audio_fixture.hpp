#pragma once
// A fresh engine with a sound service that has no device: sources behave as in a headless run
// and the test pulls the mix itself, 48000 frames a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "support/test_engine.hpp"

// Clears an environment variable for one test and puts it back afterwards: SDL lets
// SDL_AUDIODRIVER win over the driver a test asks for.
class ScopedUnsetEnv {
 public:
  explicit ScopedUnsetEnv(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) saved_ = v;
    unsetenv(name);
  }
  ~ScopedUnsetEnv() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
  }
  ScopedUnsetEnv(const ScopedUnsetEnv&) = delete;
  ScopedUnsetEnv& operator=(const ScopedUnsetEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

struct AudioFixture : ::testing::Test {
  static constexpr int kRate = 48000;
  platform::Engine engine;
  platform::AudioSystem* audio = nullptr;

  void SetUp() override {
    platform::AudioListener::set_volume(1);
    platform::AudioDeviceSettings settings;
    settings.open_device = false;
    settings.sample_rate = kRate;
    audio = &engine.add_subsystem(std::make_unique<platform::AudioSystem>(settings));
  }
  void TearDown() override { platform::AudioListener::set_volume(1); }

  // A clip whose every sample is `level`, at the output rate: the mix of n such voices is exact.
  static std::shared_ptr<platform::AudioClip> constant(float level, float seconds) {
    return platform::AudioClip::create("constant", 1, kRate,
                                       std::vector<float>(static_cast<std::size_t>(seconds * kRate), level));
  }
  // A sine of `hertz` at 44.1 kHz, a whole number of periods long.
  static std::shared_ptr<platform::AudioClip> sine(int hertz, float seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * 44100));
    for (std::size_t i = 0; i < s.size(); ++i) {
      s[i] = static_cast<float>(0.5 * std::sin(6.283185307179586 * hertz * static_cast<double>(i) / 44100));
    }
    return platform::AudioClip::create("sine", 1, 44100, std::move(s));
  }

  platform::AudioSource& source(std::shared_ptr<platform::AudioClip> clip, bool loop = false) {
    auto& s = engine.create_object("Speaker").add_component<platform::AudioSource>();
    s.play_on_awake = false;
    s.clip = std::move(clip);
    s.loop = loop;
    return s;
  }

  std::vector<float> hear(std::size_t frames) {
    std::vector<float> out(frames * 2);
    audio->mix(out.data(), frames);
    return out;
  }
  static float peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::fabs(x));
    return p;
  }
};
