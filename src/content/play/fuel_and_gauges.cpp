/*
 * Joins the HUD's fuel and speed widgets to the equipment's tank, the petrol stations and the
 * cars. The fuel buttons call back into the tank's component, and one speed record on the readout
 * is shared by the gauges of all the cars.
 */
#include "content/play/fuel_and_gauges.hpp"

#include "driving/dashboard_inputs.hpp"
#include "driving/new_features.hpp"
#include "driving/petrol_area.hpp"
#include "driving/speed_gauge.hpp"
#include "driving/ui_dashboard_display.hpp"
#include "platform/core/game_object.hpp"

namespace content {

using driving::NewFeatures;

void wire_fuel(NewFeatures& f, const PlayHud& hud, const CityObjects& city) {
  f.FuelNeedle = hud.fuelNeedle;
  f.FuelPanel = hud.fuelPanel;
  f.Fuel_PriceText = hud.fuelPriceText;
  f.Fuel_StatusText = hud.fuelStatusText;
  // The click handlers keep this Ref by value and test it on each press, so a press after the
  // equipment is gone does nothing.
  platform::Ref<NewFeatures> ref = &f;
  if (hud.fuelBuyButton) {
    hud.fuelBuyButton->on_click.add_listener([ref] {
      if (NewFeatures* n = ref.get()) n->FuelPanel_Buy();
    });
  }
  if (hud.fuelCloseButton) {
    hud.fuelCloseButton->on_click.add_listener([ref] {
      if (NewFeatures* n = ref.get()) n->FuelPanel_Close();
    });
  }
  for (const CityPetrolObjects& station : city.petrol_stations) {
    if (station.area) station.area->add_component<driving::PetrolArea>();
  }
}

void wire_speed_gauge(const PlayHud& hud, const std::vector<platform::Ref<platform::GameObject>>& cars) {
  // The shared record lives on the readout, so without a readout no car gets a gauge and the
  // needle stays unwired too.
  if (!hud.speedReadout) return;
  auto& record = hud.speedReadout->add_component<driving::DashboardInputs>();
  hud.speedReadout->add_component<driving::UIDashboardDisplay>().KMHLabel = hud.speedLabel;
  for (const platform::Ref<platform::GameObject>& car : cars) {
    platform::GameObject* c = car.get();
    if (!c) continue;
    auto& gauge = c->add_component<driving::SpeedGauge>();
    gauge.Needle = hud.speedNeedle;
    gauge.NeedleExtraAngle = PlayHud::kSpeedNeedleRest;
    gauge.Inputs = &record;
  }
}

}  // namespace content
