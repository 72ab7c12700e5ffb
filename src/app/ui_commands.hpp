#pragma once
// Script commands that act like a player's fingers and keys, and check what the screen shows.
#include "app/script_runner.hpp"
#include "platform/core/engine.hpp"

namespace app {

// tap, down, up, drag, key, expect-text, expect-color, expect-scale.
void add_ui_commands(ScriptRunner& runner, platform::Engine& engine);

}  // namespace app
