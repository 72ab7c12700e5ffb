#pragma once
// The challenge race of the chapter scene, hidden unless the menu chose a race: the race
// controller, its timer in the countdown's place with the two drivers' pictures, names and
// counts under it, the waiting banner of the first seconds, and the result panel with the
// winner's ribbon (which advances the career when the race was its race chapter).
#include "content/hud/play_hud.hpp"

namespace content {

void build_challenge_race(const PlayHud& hud);

}  // namespace content
