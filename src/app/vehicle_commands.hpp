#pragma once
// Script support for cars: "print" shows a car's speed and gear, "expect-speed" checks it,
// "teleport" places a car at rest.
#include "app/script_runner.hpp"
#include "platform/core/engine.hpp"

namespace app {

void add_vehicle_commands(ScriptRunner& runner, platform::Engine& engine);

}  // namespace app
