#pragma once
// Opens and closes an animated panel: "AnimationOn" plays it open and swaps the on button for
// the off button, "AnimationOFF" the other way; other names do nothing.
#include <string>

#include "platform/anim/animator.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace career {

class AnimationPlayEditor : public platform::Component {
 public:
  platform::Ref<platform::Animator> anim;
  static inline AnimationPlayEditor* instance = nullptr;  // not set by any operation
  platform::Ref<platform::GameObject> ButtonOn, ButtonOFF;

  void ButtonEvents(const std::string& EVENT);
};

}  // namespace career
