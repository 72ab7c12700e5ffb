#pragma once
// Registers every scene of the game under its name and build index.
#include "platform/core/engine.hpp"

namespace content {

void register_game_scenes(platform::Engine& engine);

}  // namespace content
