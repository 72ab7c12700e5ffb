#include "career/missions.hpp"

#include "foundation/saved_keys.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"

namespace career {

namespace {

namespace keys = foundation::keys;
using platform::PlainPrefs;
using platform::SecurePrefs;

constexpr const char* kStartWords = "提交1个客户端";

void set_active(const platform::Ref<platform::GameObject>& o, bool on) {
  if (platform::GameObject* g = o.get()) g->set_active(on);
}

void set_text(const platform::Ref<platform::Text>& t, const char* s) {
  if (platform::Text* text = t.get()) text->text = s;
}

// Every set is a write to the disk: a value that holds already is left alone.
void store(const char* key, int value) {
  if (PlainPrefs::GetInt(key) != value) PlainPrefs::SetInt(key, value);
}

// The mission is for a driver who has not yet delivered anyone.
bool first_customer_ahead() { return SecurePrefs::GetInt(keys::TotalCustomer) == 0; }

}  // namespace

// A driver who has delivered before has nothing left to do in it.
void Missions::on_start() { PlainPrefs::SetInt(keys::Gorev1, first_customer_ahead() ? 1 : 3); }

void Missions::on_update() {
  if (PlainPrefs::GetInt(keys::Gorev1) == 1) {
    if (!startClosed) {
      set_active(MissionsStartPanel, true);
      set_text(SText, kStartWords);
    }
    store(keys::GorevBittdi1, SecurePrefs::GetInt(keys::TotalCustomer) == 1 ? 1 : 0);
  }
  if (PlainPrefs::GetInt(keys::GorevBittdi1) == 1) {
    set_active(MissionsStartPanel, false);
    set_active(MissionsFinalPanel, true);
    set_text(FText, "工作完成");
    PlainPrefs::SetInt(keys::GorevBittdi1, 0);
    PlainPrefs::SetInt(keys::Gorev1, 2);
    return;
  }
  if (PlainPrefs::GetInt(keys::Gorev1) == 2) PlainPrefs::SetInt(keys::Gorev1, 3);
}

void Missions::MissionsStartPanelClose() {
  startClosed = true;
  set_active(MissionsStartPanel, false);
}

void Missions::MissionsFinalPanelClose() { set_active(MissionsFinalPanel, false); }

}  // namespace career
