#pragma once
// The daily bonus popup of the menu: seven day slots with their amounts and ticks over a dim
// layer, and the bonus component that decides and pays when the menu starts.
#include "platform/core/game_object.hpp"

namespace content {

void build_daily_bonus_popup(platform::GameObject& canvas);

}  // namespace content
