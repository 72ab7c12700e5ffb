/*
 * Offers a second chance after a failed mission while the game is held frozen. EnablePanel takes
 * the hold and shows the panel; Cash charges the price and passes to Resume, which closes the
 * panel, tells the pedestrian system and releases the hold. WatchVideo only asks for the advert.
 * The paying routes and Resume do nothing unless the panel is showing.
 */
#include "taxi/misssion_failed.hpp"

#include <array>

#include "foundation/advert_bridge.hpp"
#include "foundation/freeze.hpp"
#include "foundation/game_settings_instance_org.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "taxi/pedestrian_system.hpp"

namespace taxi {

namespace {

struct PanelTexts {
  const char* title;
  const char* question;
  const char* mainMenu;
};
// Rows are indexed by CurLanguage, here and in the cash table. A new language needs a row in both,
// since a row left out still compiles and holds null pointers.
constexpr std::array<PanelTexts, foundation::kLanguageCount> kPanelTexts{{
    {"Görev başarısız!", "Would you like  a second chance?", "Main Menu"},
    {"Görev başarısız!", "Ikinci bir şans ister misin?", "Ana Menü"},
    {"Миссия провалена!", "Хотите воспользоваться вторым шансом?", "Главное меню"},
    {"Mission fehlgeschlagen!", "Hättest du gerne eine zweite Chance?", "Hauptmenü"},
    {"任务失败!", "你想再给我一次机会吗？", "主菜单"},
}};

struct NoCashTexts {
  const char* notEnough;
  const char* buy;
};
constexpr std::array<NoCashTexts, foundation::kLanguageCount> kNoCashTexts{{
    {"Not Enough Cash!", "Buy Cash"},
    {"Yetersiz Para!", "Nakit Satın Al"},
    {"Не достаточно наличных.", "Nakit Satın Al"},
    {"Nicht genug Geld!", "Nakit Satın Al"},
    {"钱不够!", "购买现金"},
}};

// The language index when it is one of the five, else -1.
int language() {
  const foundation::LanguageManager* lm = foundation::LanguageManager::instance;
  // Without a language manager the first row is used.
  const int l = lm ? lm->CurLanguage : 0;
  return l >= 0 && l < foundation::kLanguageCount ? l : -1;
}

void set_text(const MisssionFailed::TextRef& t, const char* words) {
  if (platform::Text* text = t.get()) text->text = words;
}

void set_active(const MisssionFailed::ObjectRef& o, bool on) {
  if (platform::GameObject* g = o.get()) g->set_active(on);
}

int cash() {
  const foundation::GameSettingsInstanceOrg* settings = foundation::GameSettingsInstanceOrg::instance;
  // With no settings object in the scene, the balance comes straight from the saved preferences.
  return settings ? settings->GetCash() : platform::SecurePrefs::GetInt(foundation::keys::Cash);
}

}  // namespace

void MisssionFailed::on_create() {
  instance = this;
  // Registered a second time under the foundation's own type, so code there can reach this panel
  // without knowing this class.
  foundation::SecondChance::set_instance(this);
}

void MisssionFailed::on_destroy() {
  if (instance == this) instance = nullptr;
  if (foundation::SecondChance::instance() == this) foundation::SecondChance::set_instance(nullptr);
}

bool MisssionFailed::IsShowing() const {
  const platform::GameObject* panel = MissonFailedPanel.get();
  return panel && panel->active_in_hierarchy();
}

void MisssionFailed::EnablePanel() {
  const int l = language();
  // Leaves before the hold is taken; otherwise a bad language index would freeze the game with no
  // panel to end it.
  if (l < 0) return;
  foundation::Freeze::Hold("SecondChance");
  set_active(MissonFailedPanel, true);
  const PanelTexts& t = kPanelTexts[static_cast<std::size_t>(l)];
  set_text(TilesText, t.title);
  set_text(EditText, t.question);
  set_text(MainMenu, t.mainMenu);
}

void MisssionFailed::Resume() {
  // Hiding the panel below makes a repeated call stop here, so one showing gives one second chance
  // and one release.
  if (!IsShowing()) return;
  set_active(NoCash, false);
  set_active(MissonFailedPanel, false);
  if (PedestrianSystem* ps = PedestrianSystem::instance) ps->SecondChance();
  // Released last, after the panel is gone and the pedestrian system has been told.
  foundation::Freeze::Release("SecondChance");
}

void MisssionFailed::Cash() {
  if (!IsShowing()) return;
  const int balance = cash();
  // A balance equal to the price is enough; a smaller one is left untouched and the panel stays
  // open.
  if (balance < kPrice) return;
  platform::SecurePrefs::SetInt(foundation::keys::Cash, balance - kPrice);
  Resume();
}

void MisssionFailed::WatchVideo() {
  if (IsShowing()) foundation::AdvertBridge::current().VideoAD2();
}

void MisssionFailed::MainMenuEnable() { platform::SceneManager::load("Garage"); }

void MisssionFailed::NoCashPanel() {
  const int l = language();
  if (l < 0) return;
  // Opening or closing this notice leaves the freeze hold as it is; Resume hides the notice too.
  set_active(NoCash, true);
  set_text(NoCashText, kNoCashTexts[static_cast<std::size_t>(l)].notEnough);
  set_text(BuyCash, kNoCashTexts[static_cast<std::size_t>(l)].buy);
}

void MisssionFailed::CloseNoCashPanel() { set_active(NoCash, false); }

}  // namespace taxi
