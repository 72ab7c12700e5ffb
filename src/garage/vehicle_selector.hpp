#pragma once
// A self-contained selector over a list of vehicles with names and prices, saved in the plain
// store ("VehicleBuyed" + rank, "SelectedCar"). Ranks are 1-based; the first vehicle is always
// owned. An owned vehicle can be selected and passed; one not owned shows its price.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace garage {

class VehicleSelector : public platform::Component {
 public:
  struct vehicleFeatures {
    std::string Name;
    int Price = 0;
  };

  std::vector<platform::Ref<platform::GameObject>> Vehicles;
  std::vector<vehicleFeatures> Features;
  platform::Ref<platform::Button> buyButton, selectButton, nextButton;
  platform::Ref<platform::GameObject> SatinAlmaBasarili, SatinAlmaBasarisiz;
  platform::Ref<platform::Text> VehicleName, Price;
  int SelectedVehicle = 1;
  bool isBuyed = false;

  void on_start() override;

  void SelectVehicle(int VehicleRank);
  void SetVehicleFeatures(int VehicleRank);
  // "Left" or "Right"; past either end the rank wraps round.
  void ChangeCar(const std::string& status);
  void BuyButton() {}
};

}  // namespace garage
