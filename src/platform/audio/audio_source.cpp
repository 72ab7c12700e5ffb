/*
 * Keeps its own position for the main clip and each one-shot, and mirrors them to mixer voices.
 * Each update advances these positions, drops what has ended, and sends fresh gain, pitch and pan
 * for the rest. The position, not the voice, decides whether something is still playing. A
 * playback without a voice therefore goes on silently, and the update keeps trying to start one at
 * the current position.
 */
#include "platform/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace platform {

namespace {

AudioMixer* mixer() {
  AudioSystem* s = AudioSystem::current();
  return s ? &s->mixer() : nullptr;
}

void stop_voice(AudioVoice v) {
  if (AudioMixer* m = mixer(); m && v.valid()) m->stop(v);
}

// Shared by the position clock and the voice settings, so both run at the same rate.
float clamped_pitch(float p) { return std::clamp(p, 0.0f, AudioMixer::kMaxPitch); }

}  // namespace

void AudioSource::play() {
  if (!is_active_and_enabled()) {
    log("Can not play a disabled audio source");
    return;
  }
  if (main_) stop_voice(main_->voice);
  main_.reset();
  if (!clip) return;
  // Holds its own pointer to the clip, so assigning `clip` later does not change what is playing.
  main_ = Playback{clip, 0, 1, false, Time::frame_count(), {}};
  start_voice(*main_);
}

void AudioSource::play_one_shot(std::shared_ptr<AudioClip> one_shot, float volume_scale) {
  if (!one_shot) return;
  if (!is_active_and_enabled()) {
    log("Can not play a disabled audio source");
    return;
  }
  one_shots_.push_back(Playback{std::move(one_shot), 0, volume_scale, true, Time::frame_count(), {}});
  start_voice(one_shots_.back());
}

void AudioSource::stop() {
  if (main_) stop_voice(main_->voice);
  main_.reset();
  for (Playback& p : one_shots_) stop_voice(p.voice);
  one_shots_.clear();
}

bool AudioSource::is_playing() const { return main_.has_value() || !one_shots_.empty(); }

float AudioSource::time() const { return main_ ? static_cast<float>(main_->frame / main_->clip->sample_rate()) : 0.0f; }

void AudioSource::set_time(float seconds) {
  if (!main_) return;
  const auto frames = static_cast<double>(main_->clip->frames());
  main_->frame = std::clamp(static_cast<double>(seconds) * main_->clip->sample_rate(), 0.0, frames);
  // Seeking swaps the voice for a new one at the new position. Clearing the handle first lets
  // on_update retry if no mixer is there.
  stop_voice(main_->voice);
  main_->voice = {};
  start_voice(*main_);
}

void AudioSource::on_enable() {
  // Runs on every enable, so re-enabling the object starts the clip again from the beginning.
  if (play_on_awake && clip) play();
}

void AudioSource::on_disable() { stop(); }

void AudioSource::on_update() {
  const float dt = Time::unscaled_delta_time();
  AudioMixer* m = mixer();
  // Returns false when the playback has ended, after stopping its voice; the caller then removes
  // it.
  auto keep = [&](Playback& p) {
    if (!advance(p, dt)) {
      stop_voice(p.voice);
      return false;
    }
    if (m) {
      if (p.voice.valid()) {
        m->update(p.voice, settings_for(p));
      } else {
        start_voice(p);  // the sound service arrived after the play, or voices were all busy
      }
    }
    return true;
  };
  if (main_ && !keep(*main_)) main_.reset();
  one_shots_.erase(std::remove_if(one_shots_.begin(), one_shots_.end(), [&](Playback& p) { return !keep(p); }),
                   one_shots_.end());
}

VoiceSettings AudioSource::settings_for(const Playback& p) const {
  VoiceSettings s;
  s.gain = mute ? 0.0f : std::max(volume, 0.0f) * p.volume_scale;
  s.pitch = clamped_pitch(pitch);
  s.loop = !p.one_shot && loop;
  if (spatial_blend > 0) {
    if (AudioListener* l = AudioListener::main()) {
      const float blend = std::min(spatial_blend, 1.0f);
      const Vec3 d = transform().position() - l->transform().position();
      const float dist = d.length();
      float att = 1;
      if (dist > min_distance) {
        // With min 1, max 5 and distance 2 this gives 1 - 1/4 = 0.75, and a blend of 0.5 softens
        // it to 0.875. When max is not above min, sound is cut beyond min and the division is
        // avoided.
        att =
            max_distance > min_distance ? 1.0f - clamp01((dist - min_distance) / (max_distance - min_distance)) : 0.0f;
      }
      s.gain *= lerp(1.0f, att, blend);
      // At almost no distance there is no direction to divide out, so the pan stays centred.
      if (dist > 1e-4f) s.pan = dot(d / dist, l->transform().right()) * blend;
    }
  }
  return s;
}

void AudioSource::start_voice(Playback& p) {
  // A full mixer returns an invalid voice, which on_update takes as a cue to try again.
  if (AudioMixer* m = mixer()) p.voice = m->play(p.clip, settings_for(p), p.frame);
}

bool AudioSource::advance(Playback& p, float dt) {
  // A sound started during this frame begins counting from the next one.
  if (p.started_frame == Time::frame_count()) return true;
  const auto frames = static_cast<double>(p.clip->frames());
  // Counted in the clip's own frames: 0.02 s at 48000 Hz and pitch 1.5 adds 1440.
  p.frame += static_cast<double>(dt) * p.clip->sample_rate() * clamped_pitch(pitch);
  if (p.frame < frames) return true;
  // One-shots end even when the source loops, and an empty clip ends here before the remainder by
  // zero.
  if (p.one_shot || !loop || frames <= 0) return false;
  // A long step may pass the end several times; the remainder still lands inside the clip.
  p.frame = std::fmod(p.frame, frames);
  return true;
}

}  // namespace platform
