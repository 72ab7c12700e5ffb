#pragma once
// Plays clips from an object. Its state (playing, time) advances with the loop's frame time on
// the main thread, the same with or without a device, so game logic never depends on the sound
// card; the mixer only makes the state audible. Sound keeps going while the game is paused
// (time scale 0): pause menus click.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/component.hpp"

namespace platform {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool play_on_awake = true;
  bool mute = false;  // silent, but time goes on
  // 0 plays flat; 1 fades linearly from min_distance to max_distance from the listener and pans
  // to the listener's side; values between blend the two.
  float spatial_blend = 0;
  float min_distance = 1;
  float max_distance = 500;

  // Plays `clip` from its start, cutting what this source's main clip was playing.
  void play();
  // Plays `one_shot` once over whatever else plays; `stop` ends it too.
  void play_one_shot(std::shared_ptr<AudioClip> one_shot, float volume_scale = 1);
  void stop();
  // True while the main clip or any one-shot still plays.
  bool is_playing() const;
  // Seconds into the main clip (0 when it is not playing); setting seeks.
  float time() const;
  void set_time(float seconds);
  float clip_length() const { return clip ? clip->length() : 0.0f; }

  void on_enable() override;
  void on_disable() override;
  void on_update() override;

 private:
  struct Playback {
    std::shared_ptr<AudioClip> clip;
    double frame = 0;  // position in the clip's frames
    float volume_scale = 1;
    bool one_shot = false;
    std::uint64_t started_frame = 0;
    AudioVoice voice;
  };
  VoiceSettings settings_for(const Playback& p) const;
  void start_voice(Playback& p);
  // Moves a playback on by `dt` seconds; false once a non-looping one has ended.
  bool advance(Playback& p, float dt);

  std::optional<Playback> main_;
  std::vector<Playback> one_shots_;
};

}  // namespace platform
