#pragma once
// The whole program: sets up the data folder, the stores and the engine's services, loads the
// first scene and runs the loop (a window, or headless), a script or the autopilot.
#include "app/options.hpp"

namespace app {

// Returns the process exit status.
int run_program(const Options& options);

}  // namespace app
