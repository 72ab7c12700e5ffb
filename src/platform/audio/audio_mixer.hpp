#pragma once
// The mixer: a fixed table of voices summed into interleaved stereo float frames. The main
// thread starts, changes and stops voices; `mix` runs on the audio device's thread (or in a test)
// and touches no allocator: clips are released only on the main thread, in `collect`.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/audio/audio_clip.hpp"

namespace platform {

// A voice in the mixer; stale once its slot has been reused.
struct AudioVoice {
  static constexpr std::uint32_t kNone = 0xffffffffu;
  std::uint32_t slot = kNone;
  std::uint32_t generation = 0;
  bool valid() const { return slot != kNone; }
};

struct VoiceSettings {
  float gain = 1;   // linear, already including mute and distance
  float pitch = 1;  // playback rate factor, clamped to [0, kMaxPitch]
  float pan = 0;    // -1 left .. 1 right
  bool loop = false;
};

class AudioMixer {
 public:
  static constexpr std::size_t kMaxVoices = 128;
  // A stop fades over this many output frames, so that cutting a sound never clicks.
  static constexpr int kStopFadeFrames = 96;
  static constexpr float kMaxPitch = 8;

  explicit AudioMixer(int output_rate = 48000);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  void set_output_rate(int rate);
  int output_rate() const;
  // While no device pulls samples, a stop frees its voice at once instead of fading it.
  void set_device_running(bool running);

  // Starts `clip` at `start_frame` (in the clip's own frames); invalid when all voices are busy.
  AudioVoice play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double start_frame = 0);
  void update(AudioVoice voice, const VoiceSettings& settings);
  void stop(AudioVoice voice);
  // Still sounding: started, not at the end of a non-looping clip, not faded out.
  bool is_sounding(AudioVoice voice) const;
  std::size_t active_voices() const;
  // Frees the voices that have ended; main thread, once a frame.
  void collect();

  // Writes `frames` interleaved stereo frames to `out`, scaled by the master volume.
  void mix(float* out, std::size_t frames);

 private:
  struct Slot {
    std::shared_ptr<const AudioClip> clip;  // keeps `data` alive; changed on the main thread only
    const AudioClip* data = nullptr;
    std::uint32_t generation = 0;
    bool in_use = false;
    bool finished = false;
    double position = 0;
    VoiceSettings target;
    float gain_left = 0;
    float gain_right = 0;
    int fade_left = -1;  // frames of stop fade remaining; -1 while not stopping
  };
  Slot* find(AudioVoice voice);
  const Slot* find(AudioVoice voice) const;
  void mix_voice(Slot& s, float* out, std::size_t frames);

  mutable std::mutex mutex_;
  std::array<Slot, kMaxVoices> slots_;
  int output_rate_;
  bool device_running_ = false;
  float master_ = -1;  // master volume at the end of the last block; -1 before the first
};

}  // namespace platform
