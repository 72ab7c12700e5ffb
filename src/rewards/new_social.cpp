/*
 * Keeps each social button in step with its saved key. The scene start passes the four keys
 * through Refresh, and a social grant reaches the same method through the shared instance, so both
 * routes apply one rule.
 */
#include "rewards/new_social.hpp"

#include "foundation/saved_keys.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "rewards/scene_refs.hpp"

namespace rewards {

namespace keys = foundation::keys;

void NewSocial::on_create() { instance = this; }

void NewSocial::on_destroy() {
  // Another object may have registered since, and its registration must survive this one's end.
  if (instance == this) instance = nullptr;
}

void NewSocial::on_start() {
  for (const char* key :
       {keys::NewSocialFBPage, keys::NewSocialIntagr, keys::NewSocialFbGroup, keys::NewSocialYoutube}) {
    Refresh(key);
  }
}

void NewSocial::Refresh(const std::string& key) {
  // An unknown key matches no button and changes nothing.
  const platform::Ref<platform::Button>* button = key == keys::NewSocialFBPage    ? &fb
                                                  : key == keys::NewSocialIntagr  ? &intagram
                                                  : key == keys::NewSocialFbGroup ? &fbGroup
                                                  : key == keys::NewSocialYoutube ? &Youtube
                                                                                  : nullptr;
  if (button) set_pressable(*button, platform::PlainPrefs::GetInt(key) == 1);
}

}  // namespace rewards
