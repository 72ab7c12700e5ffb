/*
 * Shows the panel if the stored run count qualifies, and marks it shown even without a panel.
 */
#include "career/rating_prompt.hpp"

#include "foundation/saved_keys.hpp"
#include "platform/prefs/plain_prefs.hpp"

namespace career {

void RatingPrompt::on_start() {
  if (ShownThisRun || !ShouldShow(platform::PlainPrefs::GetInt(foundation::keys::GameCount))) return;
  ShownThisRun = true;
  if (platform::GameObject* p = Panel.get()) p->set_active(true);
}

}  // namespace career
