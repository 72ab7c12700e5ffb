#pragma once
// The sound service: opens the audio device (float stereo) and feeds it from the mixer on the
// device's thread. Without a device the game runs silent with the same source state.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/audio/audio_mixer.hpp"
#include "platform/core/engine.hpp"

namespace platform {

struct AudioDeviceSettings {
  bool open_device = true;
  // The device opens at the first open_device() call instead of at construction, so that a
  // window can show its first frame without waiting for the sound server.
  bool open_later = false;
  std::string driver;  // an SDL audio driver name ("dummy", "pulseaudio", ...); empty = SDL's choice
  int sample_rate = 48000;
  int buffer_frames = 1024;
};

class AudioSystem : public Subsystem {
 public:
  explicit AudioSystem(const AudioDeviceSettings& settings = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The running engine's sound service, or null when it has none.
  static AudioSystem* current();

  bool device_open() const { return device_ != 0; }
  // Opens the device the settings ask for, once; later calls do nothing.
  void open_device();
  int output_rate() const { return mixer_.output_rate(); }
  AudioMixer& mixer() { return mixer_; }
  // What the device callback does; tests call it to hear the mix without a device.
  void mix(float* out, std::size_t frames) { mixer_.mix(out, frames); }

  void end_frame() override { mixer_.collect(); }

 private:
  AudioMixer mixer_;
  AudioDeviceSettings settings_;
  bool opening_tried_ = false;
  std::uint32_t device_ = 0;
  bool sdl_audio_ = false;
};

}  // namespace platform
