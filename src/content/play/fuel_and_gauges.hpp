#pragma once
// The play scene's fuel and speed: the equipment's tank gets the HUD's fuel needle and petrol
// panel, every petrol station's volume a PetrolArea, and every car the speed gauge that turns the
// HUD's speed needle and feeds the readout.
#include <vector>

#include "content/city/city_builder.hpp"
#include "content/hud/play_hud.hpp"
#include "platform/core/object.hpp"

namespace driving {
class NewFeatures;
}

namespace content {

void wire_fuel(driving::NewFeatures& features, const PlayHud& hud, const CityObjects& city);
void wire_speed_gauge(const PlayHud& hud, const std::vector<platform::Ref<platform::GameObject>>& cars);

}  // namespace content
