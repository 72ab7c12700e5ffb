/*
 * Unlocks the videos in order from one saved position. The scene start applies that position, and
 * InterPlus advances it, saves it and applies it again. NextEnable reads the saved value and not
 * Deger, so the save has to come first.
 */
#include "rewards/time_enable.hpp"

#include "foundation/saved_keys.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/ui/button.hpp"
#include "rewards/scene_refs.hpp"
#include "rewards/timed_chest.hpp"

namespace rewards {

namespace {

using platform::PlainPrefs;
namespace keys = foundation::keys;

void switch_on_chest(const platform::Ref<platform::GameObject>& video) {
  const platform::GameObject* o = video.get();
  if (auto* chest = o ? o->get_component<TimedChest>() : nullptr) chest->set_enabled(true);
}

void set_pressable(const platform::Ref<platform::GameObject>& video, bool on) {
  if (platform::Button* button = button_on(video)) button->interactable = on;
}

}  // namespace

void TimeEnable::on_create() { Instance = this; }

void TimeEnable::on_destroy() {
  if (Instance == this) Instance = nullptr;
}

void TimeEnable::on_start() {
  const int v = PlainPrefs::GetInt(keys::NextEnable);
  Deger = v;
  NextEnable();
  // At the end position NextEnable has returned without doing anything, so this branch alone
  // switches on the chests.
  if (v < 0 || v >= kEnd) {
    // The chain begins again: the next video pressed counts as the first.
    Deger = 0;
    PlainPrefs::SetInt(keys::NextEnable, 0);
    for (const auto* video : {&Video1, &Video2, &Video3, &Video4}) switch_on_chest(*video);
  }
}

void TimeEnable::NextEnable() {
  const int v = PlainPrefs::GetInt(keys::NextEnable);
  const platform::Ref<platform::GameObject>* videos[] = {&Video1, &Video2, &Video3, &Video4};
  if (v < 0 || v >= kEnd) return;
  if (v < 3) set_pressable(*videos[v], true);
  // Video4 is not opened directly: its chest, switched on below, makes it pressable once its
  // period has passed.
  if (v == 3) set_pressable(Video4, false);
  // Earlier chests are switched on as well, since the scene starts with them off: position 2
  // covers Video3, Video2 and Video1.
  for (int i = v; i >= 0; --i) switch_on_chest(*videos[i]);
}

void TimeEnable::InterPlus() {
  Deger = Deger + 1 > kEnd ? kEnd : Deger + 1;
  PlainPrefs::SetInt(keys::NextEnable, Deger);
  NextEnable();
}

}  // namespace rewards
