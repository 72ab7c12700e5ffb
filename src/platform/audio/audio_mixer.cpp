/*
 * Sums playing clips into stereo blocks, resampling each to the output rate. One mutex guards the
 * voice table: control calls set targets or start a fade, and the next block carries them out. A
 * voice that ends while mixing is only marked finished; its clip is released later by `collect`,
 * `stop` or a `play` that reuses the slot. Handles carry a generation, so calls through an
 * outdated one do nothing.
 */
#include "platform/audio/audio_mixer.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "platform/audio/audio_listener.hpp"

namespace platform {

namespace {

// A balance control: the near side stays at full gain and the far side drops. Pan 0.5 gives left
// half the gain and right all of it; the centre gives both sides full gain.
void pan_gains(const VoiceSettings& s, float& left, float& right) {
  float pan = std::clamp(s.pan, -1.0f, 1.0f);
  left = s.gain * (pan <= 0 ? 1.0f : 1.0f - pan);
  right = s.gain * (pan >= 0 ? 1.0f : 1.0f + pan);
}

}  // namespace

AudioMixer::AudioMixer(int output_rate) : output_rate_(output_rate) { assert(output_rate > 0); }

void AudioMixer::set_output_rate(int rate) {
  assert(rate > 0);
  std::lock_guard lock(mutex_);
  output_rate_ = rate;
}

int AudioMixer::output_rate() const {
  std::lock_guard lock(mutex_);
  return output_rate_;
}

void AudioMixer::set_device_running(bool running) {
  std::lock_guard lock(mutex_);
  device_running_ = running;
}

// Call with the mutex held, and use the result only while it stays held.
AudioMixer::Slot* AudioMixer::find(AudioVoice voice) {
  if (!voice.valid() || voice.slot >= kMaxVoices) return nullptr;
  Slot& s = slots_[voice.slot];
  return s.in_use && s.generation == voice.generation ? &s : nullptr;
}

const AudioMixer::Slot* AudioMixer::find(AudioVoice voice) const { return const_cast<AudioMixer*>(this)->find(voice); }

AudioVoice AudioMixer::play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, double start_frame) {
  // Empty clips never get a slot, so mix_voice can count on at least one frame when it indexes and
  // wraps.
  if (!clip || clip->frames() == 0) return {};
  // Declared before the lock because locals are destroyed in reverse order: the mutex is released
  // first, then the clip.
  std::shared_ptr<const AudioClip> released;
  std::lock_guard lock(mutex_);
  for (std::uint32_t i = 0; i < kMaxVoices; ++i) {
    Slot& s = slots_[i];
    if (s.in_use && !s.finished) continue;
    released = std::move(s.clip);  // freed after the lock, outside the mixer's way
    s.data = clip.get();
    s.clip = std::move(clip);
    // Makes handles from the slot's earlier use stale.
    ++s.generation;
    s.in_use = true;
    s.finished = false;
    s.position = std::max(0.0, start_frame);
    s.target = settings;
    // Gains start at their targets, so a new sound keeps its attack instead of ramping in.
    pan_gains(settings, s.gain_left, s.gain_right);
    s.fade_left = -1;
    return {i, s.generation};
  }
  return {};
}

void AudioMixer::update(AudioVoice voice, const VoiceSettings& settings) {
  std::lock_guard lock(mutex_);
  if (Slot* s = find(voice)) s->target = settings;
}

void AudioMixer::stop(AudioVoice voice) {
  std::shared_ptr<const AudioClip> released;
  std::lock_guard lock(mutex_);
  Slot* s = find(voice);
  if (!s) return;
  // Without a running device no block would come to carry out the fade, so the slot is freed here.
  if (s->finished || !device_running_) {
    released = std::move(s->clip);
    s->data = nullptr;
    s->in_use = false;
  } else if (s->fade_left < 0) {
    // Reached only when no fade is running, so a repeated stop does not restart it.
    s->fade_left = kStopFadeFrames;
  }
}

bool AudioMixer::is_sounding(AudioVoice voice) const {
  std::lock_guard lock(mutex_);
  const Slot* s = find(voice);
  return s && !s->finished;
}

std::size_t AudioMixer::active_voices() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.in_use && !s.finished; }));
}

void AudioMixer::collect() {
  // Outlives the lock below, so the clips are let go after the mutex is released.
  std::vector<std::shared_ptr<const AudioClip>> released;
  std::lock_guard lock(mutex_);
  for (Slot& s : slots_) {
    if (!s.in_use || !s.finished) continue;
    released.push_back(std::move(s.clip));
    s.data = nullptr;
    s.in_use = false;
  }
}

void AudioMixer::mix(float* out, std::size_t frames) {
  std::fill(out, out + frames * 2, 0.0f);
  std::lock_guard lock(mutex_);
  for (Slot& s : slots_) {
    if (s.in_use && !s.finished) mix_voice(s, out, frames);
  }
  // The master volume ramps across the block, so muting mid-sound does not click.
  float master = AudioListener::volume();
  // The first block starts at the current volume, with no ramp.
  float from = master_ < 0 ? master : master_;
  float step = frames > 0 ? (master - from) / static_cast<float>(frames) : 0.0f;
  for (std::size_t i = 0; i < frames; ++i) {
    // Using i + 1 lands the last frame on the new volume: 0 to 1 over 4 frames gives 0.25, 0.5,
    // 0.75, 1.
    float g = from + step * static_cast<float>(i + 1);
    out[2 * i] = std::clamp(out[2 * i] * g, -1.0f, 1.0f);
    out[2 * i + 1] = std::clamp(out[2 * i + 1] * g, -1.0f, 1.0f);
  }
  master_ = master;
}

void AudioMixer::mix_voice(Slot& s, float* out, std::size_t frames) {
  const AudioClip& clip = *s.data;
  const std::size_t n = clip.frames();
  const double length = static_cast<double>(n);
  // Clip frames per output frame: a 44100 Hz clip at 48000 Hz and pitch 1 moves 0.91875. Pitch 0
  // stays in place.
  const double step = static_cast<double>(clip.sample_rate()) / output_rate_ *
                      std::clamp(static_cast<double>(s.target.pitch), 0.0, static_cast<double>(kMaxPitch));
  // Gains move to their targets over the block instead of jumping.
  float target_left = 0, target_right = 0;
  pan_gains(s.target, target_left, target_right);
  const float inv = 1.0f / static_cast<float>(std::max<std::size_t>(frames, 1));
  const float d_left = (target_left - s.gain_left) * inv;
  const float d_right = (target_right - s.gain_right) * inv;
  float gl = s.gain_left, gr = s.gain_right;
  for (std::size_t i = 0; i < frames; ++i) {
    if (s.position >= length) {
      if (!s.target.loop) {
        s.finished = true;
        break;
      }
      // The remainder keeps the fraction past the end, and copes with a step longer than the clip.
      s.position = std::fmod(s.position, length);
    }
    const auto i0 = static_cast<std::size_t>(s.position);
    const float frac = static_cast<float>(s.position - static_cast<double>(i0));
    std::size_t i1 = i0 + 1;
    // The last frame blends towards frame 0 in a loop, and holds its own value otherwise.
    if (i1 >= n) i1 = s.target.loop ? 0 : i0;
    // Position 10.25 takes three quarters of frame 10 and one quarter of frame 11.
    const float l = clip.sample(i0, 0) + (clip.sample(i1, 0) - clip.sample(i0, 0)) * frac;
    const float r = clip.sample(i0, 1) + (clip.sample(i1, 1) - clip.sample(i0, 1)) * frac;
    float env = 1;
    if (s.fade_left >= 0) {
      env = static_cast<float>(s.fade_left) / static_cast<float>(kStopFadeFrames);
      // The counter runs from 96 to 1 with the envelope falling from 1 to 1/96; at 0 the voice
      // ends without adding a sample.
      if (s.fade_left-- == 0) {
        s.finished = true;
        break;
      }
    }
    gl += d_left;
    gr += d_right;
    out[2 * i] += l * gl * env;
    out[2 * i + 1] += r * gr * env;
    s.position += step;
  }
  // Stores the exact targets, so rounding from the additions does not build up over blocks.
  s.gain_left = target_left;
  s.gain_right = target_right;
}

}  // namespace platform
