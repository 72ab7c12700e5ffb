/*
 * Reads the saved flag once at start, so a later change shows only when the component starts
 * again.
 */
#include "host/banner_script.hpp"

#include "foundation/saved_keys.hpp"
#include "platform/prefs/plain_prefs.hpp"

namespace host {

void BannerScript::on_start() {
  const bool starter = platform::PlainPrefs::GetInt(foundation::keys::BannerInt) == 0;
  if (platform::GameObject* s = StarterPack.get()) s->set_active(starter);
  if (platform::GameObject* p = Premium.get()) p->set_active(!starter);
}

}  // namespace host
