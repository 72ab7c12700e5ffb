/*
 * Decides once at the start whether the mission runs, then polls the saved customer total on each
 * update until it reads 1, which swaps the start panel for the final one.
 */
#include "career/misson_manager.hpp"

#include "foundation/saved_keys.hpp"
#include "platform/prefs/secure_prefs.hpp"

namespace career {

namespace {

namespace keys = foundation::keys;
using platform::SecurePrefs;

void set_active(const platform::Ref<platform::GameObject>& o, bool on) {
  if (platform::GameObject* g = o.get()) g->set_active(on);
}

}  // namespace

void MissonManager::on_start() {
  running = SecurePrefs::GetInt(keys::TotalCustomer) == 0;
  if (!running) return;
  set_active(StarterPanel, true);
  if (platform::Text* t = StarterText.get()) t->text = "提交1个客户端";
}

void MissonManager::on_update() {
  if (!running || SecurePrefs::GetInt(keys::TotalCustomer) != 1) return;
  // Cleared so that this branch runs once: the total can stay at 1 for many updates, and a closed
  // final panel would otherwise reopen.
  running = false;
  set_active(StarterPanel, false);
  set_active(FinisPanel, true);
  if (platform::Text* t = FinisText.get()) t->text = "Gorev yerine yetirldi";
}

void MissonManager::OkeyStarter() { set_active(StarterPanel, false); }

void MissonManager::OkeyFinis() { set_active(FinisPanel, false); }

}  // namespace career
