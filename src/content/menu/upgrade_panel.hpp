#pragma once
// The upgrade shop's panel in the garage, opened by its own button: the five engine stages (a
// buy button per stage, and a choose button once it is bought), the four pairs of tuning sliders
// with their paid saves, the ten wheel designs with a preview on the car and a buy button, and
// the shop's three dialogs. Sliders move by dragging or by left and right on keys and pads.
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
