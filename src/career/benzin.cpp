/*
 * Counts the fuel units in the secure preferences and moves the chapter screen between its panels.
 * The stored number is authoritative: BenzinIntVariable is a copy for the label, read again before
 * a unit is spent and after a refill. StartPanelOpen only checks that a unit is left, while Enter
 * checks again and takes it.
 */
#include "career/benzin.hpp"

#include <string>

#include "career/car_check.hpp"
#include "career/main_menu_manager.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/secure_prefs.hpp"

namespace career {

namespace {

namespace keys = foundation::keys;
using platform::SecurePrefs;

void set_active(const Benzin::ObjectRef& o, bool on) {
  if (platform::GameObject* g = o.get()) g->set_active(on);
}

}  // namespace

void Benzin::on_create() { instance = this; }

void Benzin::on_destroy() {
  if (instance == this) instance = nullptr;
}

void Benzin::on_start() {
  // BenOne marks that the first ten units were handed out. Without it, a player who had used up
  // all units would get ten more at the next start.
  if (SecurePrefs::GetInt(keys::BenOne) == 0) {
    SecurePrefs::SetInt(keys::Benzin, 10);
    SecurePrefs::SetInt(keys::BenOne, 1);
  }
  BenzinIntVariable = SecurePrefs::GetInt(keys::Benzin);
  RefreshTexts();
}

void Benzin::GarageOpen() {
  set_active(CarSelect, true);
  set_active(ChapterPanel, false);
  // Cars may have been bought since the picker last looked, so its buttons are brought up to date
  // on opening.
  if (CarCheck* picker = CarCheck::instance) picker->Refresh();
}

void Benzin::GarageClose() {
  set_active(CarSelect, false);
  set_active(ChapterPanel, true);
}

void Benzin::StartPanelOpen() {
  if (SecurePrefs::GetInt(keys::Benzin) <= 0) {
    set_active(NotFuel, true);
    return;
  }
  set_active(CarSelect, false);
  set_active(StartPanel, true);
}

void Benzin::StartPanelClose() {
  set_active(CarSelect, true);
  set_active(StartPanel, false);
}

bool Benzin::Enter() {
  // The stored count is the truth: a chapter won in play may have refilled it since this
  // screen read it.
  BenzinIntVariable = SecurePrefs::GetInt(keys::Benzin);
  if (BenzinIntVariable <= 0) {
    BenzinIntVariable = 0;
    RefreshTexts();
    set_active(StartPanel, false);
    set_active(NotFuel, true);
    return false;
  }
  BenzinIntVariable -= 1;
  SecurePrefs::SetInt(keys::Benzin, BenzinIntVariable);
  RefreshTexts();
  return true;
}

void Benzin::OpenBuyPanel() { set_active(GasPanel, true); }

void Benzin::BuyFuel() {
  // A refill sets the count to full instead of adding ten: with 3 units left the full price buys
  // 7, and with 10 nothing is charged.
  if (SecurePrefs::GetInt(keys::Benzin) >= BenzinIntStatic) {
    platform::log("Benzin: the fuel units are full; nothing bought");
    return;
  }
  const int cash = SecurePrefs::GetInt(keys::Cash);
  if (cash < kRefillPrice) {
    set_active(PulYoxdu, true);
    return;
  }
  SecurePrefs::SetInt(keys::Cash, cash - kRefillPrice);
  SecurePrefs::SetInt(keys::Benzin, BenzinIntStatic);
  BenzinIntVariable = SecurePrefs::GetInt(keys::Benzin);
  RefreshTexts();
  if (MainMenuManager* menu = MainMenuManager::instance) menu->RefreshCash();
}

void Benzin::RefreshTexts() {
  if (platform::Text* t = BenInt.get()) t->text = std::to_string(BenzinIntVariable);
  if (platform::Text* t = BenTop.get()) t->text = std::to_string(BenzinIntStatic);
}

}  // namespace career
