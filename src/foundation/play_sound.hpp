#pragma once
// A button's click sound: a child "_sound" with its own audio source plays `_audio` once on each
// click of the button on the same object.
#include <memory>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform {
class AudioSource;
}

namespace foundation {

class PlaySound : public platform::Component {
 public:
  std::shared_ptr<platform::AudioClip> _audio;

  void on_create() override;
  void on_start() override;

 private:
  platform::Ref<platform::AudioSource> source;
};

}  // namespace foundation
