/*
 * Maps two event names to one flag that drives the animator and, inverted, the on button;
 * references that are not set are skipped.
 */
#include "career/animation_play_editor.hpp"

namespace career {

void AnimationPlayEditor::ButtonEvents(const std::string& EVENT) {
  bool open = false;
  if (EVENT == "AnimationOn") {
    open = true;
  } else if (EVENT != "AnimationOFF") {
    return;
  }
  if (platform::Animator* a = anim.get()) a->set_bool("OpenBool", open);
  if (platform::GameObject* on = ButtonOn.get()) on->set_active(!open);
  if (platform::GameObject* off = ButtonOFF.get()) off->set_active(open);
}

}  // namespace career
