#pragma once
// Script commands on the saved stores: pref-set, pref-expect, print-pref.
#include "app/script_runner.hpp"

namespace app {

void add_pref_commands(ScriptRunner& runner);

}  // namespace app
