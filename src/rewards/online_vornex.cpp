/*
 * Hides the banner and moves the offers panel to its parent's origin through one shared step, run
 * at scene start when the saved flag is 1 and on the click that saves it.
 */
#include "rewards/online_vornex.hpp"

#include "foundation/saved_keys.hpp"
#include "platform/core/transform.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "rewards/scene_refs.hpp"

namespace rewards {

void OnlineVornex::on_start() {
  if (platform::PlainPrefs::GetInt(foundation::keys::OnVornex) == 1) Retire();
}

void OnlineVornex::Click() {
  Retire();
  platform::PlainPrefs::SetInt(foundation::keys::OnVornex, 1);
}

void OnlineVornex::Retire() {
  show(OnlienVornex, false);
  if (platform::GameObject* offers = Teklifler.get()) offers->transform().set_local_position({0, 0, 0});
}

}  // namespace rewards
