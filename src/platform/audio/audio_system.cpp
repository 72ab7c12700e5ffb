#include "platform/audio/audio_system.hpp"

#include <SDL.h>

#include "platform/core/log.hpp"

namespace platform {

namespace {

void SDLCALL fill_device(void* user, Uint8* stream, int len) {
  auto* mixer = static_cast<AudioMixer*>(user);
  const auto frames = static_cast<std::size_t>(len) / (2 * sizeof(float));
  mixer->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

AudioSystem::AudioSystem(const AudioDeviceSettings& settings) : mixer_(settings.sample_rate), settings_(settings) {
  if (!settings.open_device) {
    opening_tried_ = true;
    log("Audio device unavailable: sound is off for this run");
    return;
  }
  if (!settings.open_later) open_device();
}

void AudioSystem::open_device() {
  if (opening_tried_) return;
  opening_tried_ = true;
  const AudioDeviceSettings& settings = settings_;
  // An empty name goes back to the environment's choice, whatever an earlier system asked for.
  if (settings.driver.empty()) {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  } else {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, settings.driver.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log(std::string("Audio device unavailable: ") + SDL_GetError());
    return;
  }
  sdl_audio_ = true;
  SDL_AudioSpec want{};
  want.freq = settings.sample_rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(settings.buffer_frames);
  want.callback = fill_device;
  want.userdata = &mixer_;
  SDL_AudioSpec have{};
  // Format and channel count are fixed (SDL converts if the hardware differs); the rate may change.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    log(std::string("Audio device unavailable: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdl_audio_ = false;
    return;
  }
  mixer_.set_output_rate(have.freq);
  mixer_.set_device_running(true);
  SDL_PauseAudioDevice(device_, 0);
}

AudioSystem::~AudioSystem() {
  // Closing waits for the callback to return, so the mixer outlives every call into it.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (sdl_audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioSystem* AudioSystem::current() {
  Engine* e = Engine::current_or_null();
  return e ? e->subsystem<AudioSystem>() : nullptr;
}

}  // namespace platform
