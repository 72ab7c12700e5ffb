#pragma once
// The car's sounds: an engine loop whose pitch follows the rpm and whose volume follows the
// throttle, and a tyre squeal that grows with the tyres' slip. Both play from child objects
// made when the car starts; `mute_all` silences them while keeping them running.
#include <memory>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform {

class AudioClip;
class AudioSource;

class VehicleSound : public Component {
 public:
  std::shared_ptr<AudioClip> engine_clip;  // a synthesised engine loop when not set
  std::shared_ptr<AudioClip> skid_clip;    // a synthesised squeal when not set
  float idle_pitch = 0.6f;
  float max_pitch = 2.0f;
  float engine_volume = 0.7f;
  float skid_volume = 0.8f;
  float skid_threshold = 1.0f;  // m/s of tyre slip before the squeal starts

  void mute_all(bool mute);
  bool muted() const { return muted_; }
  AudioSource* engine_source() const;
  AudioSource* skid_source() const;

  void on_start() override;
  void on_update() override;
  void on_enable() override;
  void on_disable() override;

 private:
  Ref<Component> engine_;
  Ref<Component> skid_;
  bool muted_ = false;
};

}  // namespace platform
