#pragma once
// Puts the car's equipment into a play scene: "NewFeatures" with its HUD buttons, looks and
// sounds, and a NewFeatures_Car on every car that names the model's lamps and sensor origins.
#include <vector>

#include "content/hud/play_hud.hpp"
#include "platform/core/object.hpp"

namespace foundation {
class MobileButtons;
}

namespace content {

void wire_car_equipment(const PlayHud& hud, const foundation::MobileButtons& buttons,
                        const std::vector<platform::Ref<platform::GameObject>>& cars);

}  // namespace content
