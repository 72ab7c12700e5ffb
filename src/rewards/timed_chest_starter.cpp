/*
 * Presses its own chest on an update that finds the flag at 0, then saves the flag; the base
 * update follows and finds the button already disabled.
 */
#include "rewards/timed_chest_starter.hpp"

#include "foundation/saved_keys.hpp"
#include "platform/prefs/plain_prefs.hpp"

namespace rewards {

void TimedChestStarter::on_start() {
  TimedChest::on_start();
  starter = platform::PlainPrefs::GetInt(foundation::keys::TimedChestStarter);
}

void TimedChestStarter::on_update() {
  if (starter == 0) {
    ChestClick();
    ++starter;
    platform::PlainPrefs::SetInt(foundation::keys::TimedChestStarter, starter);
  }
  TimedChest::on_update();
}

}  // namespace rewards
