/*
 * Unlocks the free mode by purchase or by grant, both of which store one flag and end in the same
 * display. A start with the flag already set restores that display without the Alindi notice.
 */
#include "rewards/free_mod_enable.hpp"

#include "career/main_menu_manager.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs_transaction.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "rewards/scene_refs.hpp"

namespace rewards {

namespace {

namespace keys = foundation::keys;
using platform::PlainPrefs;
using platform::SecurePrefs;

bool unlocked() { return PlainPrefs::GetInt(keys::FreeModSop) == 1; }

}  // namespace

void FreeModEnable::on_create() { instance = this; }

void FreeModEnable::on_destroy() {
  // A newer component may already have registered itself, and its pointer must survive this one's
  // destruction.
  if (instance == this) instance = nullptr;
}

void FreeModEnable::on_start() {
  if (!unlocked()) return;
  show(A, false);
  show(B, true);
}

void FreeModEnable::FreeModSatinAl() {
  if (unlocked()) {
    show(A, false);
    show(B, true);
    return;
  }
  const int cash = SecurePrefs::GetInt(keys::Cash);
  // Cash equal to the price is enough: 5500 against the default 5500 leaves 0, while 5499 shows
  // the notice and stores nothing.
  if (cash < FreeFiyat) {
    show(PulYoxdu, true);
    return;
  }
  {
    platform::PrefsTransaction purchase;
    SecurePrefs::SetInt(keys::Cash, cash - FreeFiyat);
    PlainPrefs::SetInt(keys::FreeModSop, 1);
  }
  if (career::MainMenuManager* menu = career::MainMenuManager::instance) menu->RefreshCash();
  ShowUnlocked();
}

// Sets the same lasting flag as a purchase but leaves cash alone, and no expiry is stored.
void FreeModEnable::FreeModTimed() {
  PlainPrefs::SetInt(keys::FreeModSop, 1);
  ShowUnlocked();
}

void FreeModEnable::ShowUnlocked() {
  show(Alindi, true);
  show(A, false);
  show(B, true);
}

void FreeModEnable::ClosePulYoxdu() { show(PulYoxdu, false); }

void FreeModEnable::CloseAlindi() { show(Alindi, false); }

}  // namespace rewards
