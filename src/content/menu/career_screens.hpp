#pragma once
// The menu's driver profile and challenge screens: the driver card, the ranking card, the
// activity figure and the stake race button in the main area; the start panel with the name
// entry, the twelve pictures and the two licence cards; the intro; the challenge panel with its
// stakes, the not-enough-money notice, the opponent search screen and its own loading screen.
#include "career/main_menu_manager.hpp"
#include "platform/core/game_object.hpp"

namespace career {
class DrivingStart;
}

namespace content {

// `main_area` is the menu's main area (hidden with the garage); the screens go on `canvas`.
void build_career_screens(platform::GameObject& canvas, platform::GameObject& main_area, career::MainMenuManager& mm);

// The parts, for the builder above.
career::DrivingStart& build_driver_profile(platform::GameObject& canvas, platform::GameObject& main_area);
void build_challenge_screens(platform::GameObject& canvas, platform::GameObject& main_area, career::MainMenuManager& mm,
                             career::DrivingStart& profile);

}  // namespace content
