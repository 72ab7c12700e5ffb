/*
 * Drives the overlay's animator flag and picture together; either reference may be empty, and the
 * other still changes.
 */
#include "taxi/red_aniamtion_edit.hpp"

#include "platform/anim/animator.hpp"

namespace taxi {

void RedAniamtionEdit::on_create() { instance = this; }

void RedAniamtionEdit::on_destroy() {
  // An overlay destroyed after a newer one took over must not clear the newer one's pointer.
  if (instance == this) instance = nullptr;
}

void RedAniamtionEdit::AniIn() {
  if (platform::Animator* a = anim.get()) a->set_bool(kRedBool, true);
  if (platform::GameObject* w = Waiting.get()) w->set_active(true);
}

void RedAniamtionEdit::AniOut() {
  if (platform::Animator* a = anim.get()) a->set_bool(kRedBool, false);
  if (platform::GameObject* w = Waiting.get()) w->set_active(false);
}

}  // namespace taxi
