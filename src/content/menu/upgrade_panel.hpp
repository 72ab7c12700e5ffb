#pragma once
// The upgrade shop on the garage's tuning screen: the five engine stages (a buy button per
// stage, a choose button once it is bought) with the power and top speed they give, the four
// pairs of tuning sliders with plus and minus steps and their paid saves, the ten wheel designs
// with a preview on the car and a buy button, and the shop's three dialogs. The sliders show the
// saved tuning of the car on show and move by dragging, by their buttons, or by left and right on
// keys and pads.
#include <vector>

#include "career/main_menu_manager.hpp"
#include "content/menu/showroom.hpp"
#include "garage/game_settings_instance.hpp"
#include "platform/core/game_object.hpp"

namespace content {

garage::GameSettingsInstance& build_upgrade_shop(platform::GameObject& garage_area, platform::GameObject& canvas,
                                                 career::MainMenuManager& mm,
                                                 const std::vector<ShowroomCarParts>& cars);

}  // namespace content
