/*
 * Builds the audio source at creation and hooks the click at start; an object without a button
 * gets no listener.
 */
#include "foundation/play_sound.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"

namespace foundation {

void PlaySound::on_create() {
  platform::GameObject& child = platform::create_object("_sound", &transform());
  platform::AudioSource& s = child.add_component<platform::AudioSource>();
  s.play_on_awake = false;
  s.loop = false;
  source = &s;
}

void PlaySound::on_start() {
  platform::Button* button = get_component<platform::Button>();
  if (!button) return;
  // The listener holds a Ref instead of `this`, so a click after the component is gone finds null
  // and plays nothing.
  const platform::Ref<PlaySound> self(this);
  button->on_click.add_listener([self] {
    PlaySound* me = self.get();
    platform::AudioSource* s = me ? me->source.get() : nullptr;
    if (s && me->_audio) s->play_one_shot(me->_audio);
  });
}

}  // namespace foundation
