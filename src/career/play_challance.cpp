/*
 * Reads the saved choice once, at creation, and only switches objects on, so they have to start
 * out hidden.
 */
#include "career/play_challance.hpp"

#include "foundation/saved_keys.hpp"
#include "platform/prefs/plain_prefs.hpp"

namespace career {

void PlayChallance::on_create() {
  if (platform::PlainPrefs::GetInt(foundation::keys::ChalSelect) != 1) return;
  for (const auto* o : {&OObject1, &OObject2, &OObject3}) {
    if (platform::GameObject* g = o->get()) g->set_active(true);
  }
}

}  // namespace career
