#pragma once
// The game's sounds, made in code: short cues and seamless loops, mono at kSampleRate.
// Loops contain whole periods of every tone in them, so their end runs into their start.
// Each call builds a fresh clip; keep it and share it rather than calling again per play.
#include <memory>

#include "platform/audio/audio_clip.hpp"

namespace platform {

class AudioSynth {
 public:
  static constexpr int kSampleRate = 44100;

  static std::shared_ptr<AudioClip> click();
  static std::shared_ptr<AudioClip> tick();
  static std::shared_ptr<AudioClip> beep(float frequency = 1000, float seconds = 0.15f);
  // A bell note that dies away within the clip; looping it repeats the chime.
  static std::shared_ptr<AudioClip> chime();
  // Two tones a third apart; loops for as long as the horn is held.
  static std::shared_ptr<AudioClip> horn();
  static std::shared_ptr<AudioClip> engine_start();
  static std::shared_ptr<AudioClip> engine_stop();
  // Idle running, meant to loop with its source's pitch following the engine speed.
  static std::shared_ptr<AudioClip> engine_loop();
  static std::shared_ptr<AudioClip> tyre_squeal_loop();
  // One tick and one tock of a flasher relay; loops as the turn signal sound.
  static std::shared_ptr<AudioClip> indicator_tick_tock();
  static std::shared_ptr<AudioClip> parking_beep();
};

}  // namespace platform
