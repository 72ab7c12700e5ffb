#pragma once
// What the reward components do to the scene objects they were given: a missing object leaves
// things as they are.
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/button.hpp"

namespace rewards {

inline void show(const platform::Ref<platform::GameObject>& o, bool on) {
  if (platform::GameObject* g = o.get()) g->set_active(on);
}

inline void set_pressable(const platform::Ref<platform::Button>& b, bool on) {
  if (platform::Button* button = b.get()) button->interactable = on;
}

// The button on a scene object.
inline platform::Button* button_on(const platform::Ref<platform::GameObject>& o) {
  const platform::GameObject* g = o.get();
  return g ? g->get_component<platform::Button>() : nullptr;
}

}  // namespace rewards
