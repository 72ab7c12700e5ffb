/*
 * Opens the video chain from either of two triggers: a press, which opens it and stores 1, or a
 * later start that finds that 1 and repeats the same steps.
 */
#include "rewards/click_other.hpp"

#include "foundation/saved_keys.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "rewards/scene_refs.hpp"

namespace rewards {

void ClickOther::on_start() {
  if (platform::PlainPrefs::GetInt(foundation::keys::ClickOtherInt) == 1) OpenChain();
}

void ClickOther::NextClick() {
  OpenChain();
  platform::PlainPrefs::SetInt(foundation::keys::ClickOtherInt, 1);
}

void ClickOther::OpenChain() {
  set_pressable(Rate, false);
  set_pressable(Rate2, false);
  if (platform::Button* b = Rate2.get()) b->game_object().set_active(false);
  show(timeEnabled, true);
}

}  // namespace rewards
