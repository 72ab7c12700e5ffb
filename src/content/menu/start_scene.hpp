#pragma once
// The start scene (build index 0): the advert bridge, the settings object, the showroom with
// the selected car, the game's title and the start button "StrtGameBtn".
#include "platform/core/engine.hpp"

namespace content {

inline constexpr const char* kStartSceneName = "Start";

void register_start_scene(platform::Engine& engine);

}  // namespace content
