/*
 * Shows one vehicle of the list at a time and sets the labels and buttons by its saved ownership.
 * Start-up and the arrows both go through SelectVehicle, which switches the objects and then hands
 * the rank to SetVehicleFeatures. Browsing changes SelectedVehicle but does not write the stored
 * selection.
 */
#include "garage/vehicle_selector.hpp"

#include "foundation/saved_keys.hpp"
#include "platform/prefs/plain_prefs.hpp"

namespace garage {

namespace {

using platform::PlainPrefs;
namespace keys = foundation::keys;

constexpr int kMostDamage = 100;

void set_interactable(const platform::Ref<platform::Button>& b, bool on) {
  if (platform::Button* button = b.get()) button->interactable = on;
}

void set_text(const platform::Ref<platform::Text>& t, const std::string& words) {
  if (platform::Text* text = t.get()) text->text = words;
}

}  // namespace

void VehicleSelector::on_start() {
  // Written before the first selection, so that rank 1 already reads as owned when its buttons are
  // set.
  PlainPrefs::SetInt(keys::VehicleBuyed(1), 1);
  // The stored selection counts from 0 and ranks from 1: a stored 2 shows rank 3.
  SelectVehicle(PlainPrefs::GetInt(keys::SelectedCar) + 1);
}

void VehicleSelector::SelectVehicle(int VehicleRank) {
  for (const auto& v : Vehicles) {
    if (platform::GameObject* o = v.get()) o->set_active(false);
  }
  SelectedVehicle = VehicleRank;
  if (VehicleRank >= 1 && static_cast<std::size_t>(VehicleRank) <= Vehicles.size()) {
    if (platform::GameObject* o = Vehicles[static_cast<std::size_t>(VehicleRank - 1)].get()) o->set_active(true);
  }
  SetVehicleFeatures(VehicleRank);
}

void VehicleSelector::SetVehicleFeatures(int VehicleRank) {
  // A rank without a record (a stored selection past the list) shows nothing and sells nothing.
  if (VehicleRank < 1 || static_cast<std::size_t>(VehicleRank) > Features.size()) return;
  const vehicleFeatures& f = Features[static_cast<std::size_t>(VehicleRank - 1)];
  set_text(VehicleName, f.Name);
  isBuyed = PlainPrefs::GetInt(keys::VehicleBuyed(VehicleRank)) == 1;
  set_interactable(buyButton, !isBuyed);
  set_interactable(selectButton, isBuyed);
  set_interactable(nextButton, isBuyed);
  if (isBuyed) {
    // The damage key takes the index from 0, while the ownership key takes the rank: rank 3 reads
    // VehicleDamage(2). A stored 130 is cut to 100.
    if (PlainPrefs::GetInt(keys::VehicleDamage(VehicleRank - 1)) > kMostDamage) {
      PlainPrefs::SetInt(keys::VehicleDamage(VehicleRank - 1), kMostDamage);
    }
    set_text(Price, "");
  } else {
    set_text(Price, std::to_string(f.Price) + "$");
  }
}

void VehicleSelector::ChangeCar(const std::string& status) {
  int rank = SelectedVehicle;
  if (status == "Left") {
    --rank;
  } else if (status == "Right") {
    ++rank;
  }
  const int count = static_cast<int>(Vehicles.size());
  // With 5 vehicles, Right from 5 gives 6 and wraps to 1; Left from 1 gives 0 and wraps to 5.
  if (rank > count) rank = 1;
  if (rank <= 0) rank = count;
  SelectVehicle(rank);
}

}  // namespace garage
