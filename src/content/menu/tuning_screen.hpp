#pragma once
// The garage's tuning screen: the "TuningPanel" that takes the garage panel's place, with a back
// button, six tabs (engine, gearbox, suspension, brakes, tyres, body) over one category panel at
// a time, the small and large views of the suspension and camber controls, the three tyre
// selectors and the paint palette; the hint arrow at the garage panel's tuning button, and the
// garage banner. `TuningSelect` drives it; the upgrade shop fills the panels with its controls.
#include "career/main_menu_manager.hpp"
#include "garage/tuning_select.hpp"
#include "platform/core/game_object.hpp"

namespace content {

struct TuningScreen {
  garage::TuningSelect* select = nullptr;
  platform::GameObject* panel = nullptr;  // "TuningPanel"
  platform::GameObject* engine = nullptr;
  platform::GameObject* suspensions_mini = nullptr;
  platform::GameObject* camber_mini = nullptr;
  platform::GameObject* suspensions_big = nullptr;
  platform::GameObject* camber_big = nullptr;
  platform::GameObject* brakes = nullptr;
  platform::GameObject* tires = nullptr;
};

// `garage_panel` is the garage's own panel ("GaragePanel") that the screen hides while it is open.
TuningScreen build_tuning_screen(platform::GameObject& garage_area, platform::GameObject& garage_panel,
                                 career::MainMenuManager& mm);

}  // namespace content
