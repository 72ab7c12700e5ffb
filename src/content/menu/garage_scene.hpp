#pragma once
// The menu scene "Garage" (build index 1): the showroom with the selected car, the menu manager
// with its main canvas (the driver's name, cash, experience, the ways into play and the small
// buttons), its dialogs, the loading screen and the blocker, the language manager with the
// menu's labels, and an empty garage area that the garage's panels go into.
#include "platform/core/engine.hpp"

namespace content {

inline constexpr const char* kMenuSceneName = "Garage";
inline constexpr int kMenuBuildIndex = 1;

void register_garage_scene(platform::Engine& engine);

}  // namespace content
