/*
 * Shows the buttons of owned cars and turns a button's text into the stored car number, which is
 * saved before the start panel is asked for.
 */
#include "career/car_check.hpp"

#include "career/benzin.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/prefs/secure_prefs.hpp"

namespace career {

void CarCheck::on_create() { instance = this; }

void CarCheck::on_destroy() {
  if (instance == this) instance = nullptr;
}

void CarCheck::on_start() { Refresh(); }

void CarCheck::Refresh() {
  for (int n = 0; n < kCars && static_cast<std::size_t>(n) < CarPack.size(); ++n) {
    // Buttons are only ever switched on here; one whose car isn't owned keeps its current state.
    if (platform::SecurePrefs::GetInt(foundation::keys::PurchasedCar(n)) != 1) continue;
    if (platform::GameObject* button = CarPack[static_cast<std::size_t>(n)].get()) button->set_active(true);
  }
}

void CarCheck::CarsEL(const std::string& CpNumber) {
  if (CpNumber.size() != 1 || CpNumber[0] < '0' || CpNumber[0] >= '0' + kCars) return;
  platform::SecurePrefs::SetInt(foundation::keys::SelectedCar, CpNumber[0] - '0');
  if (Benzin* fuel = Benzin::instance) fuel->StartPanelOpen();
}

}  // namespace career
