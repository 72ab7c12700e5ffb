/*
 * Hides the panel once the saved flag reads 1; the first creation only sets the flag and leaves
 * the panel as it was.
 */
#include "foundation/tutorial.hpp"

#include "foundation/saved_keys.hpp"
#include "platform/prefs/plain_prefs.hpp"

namespace foundation {

void Tutorial::on_create() {
  if (platform::PlainPrefs::GetInt(keys::FirstEnter3) == 1) {
    Close();
  } else {
    platform::PlainPrefs::SetInt(keys::FirstEnter3, 1);
  }
}

void Tutorial::Close() {
  if (platform::GameObject* panel = Kill.get()) panel->set_active(false);
}

}  // namespace foundation
