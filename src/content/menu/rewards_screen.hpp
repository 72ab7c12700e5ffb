#pragma once
// The menu's rewards: the daily bonus popup with its seven day slots; the offers column of the
// main area (rewards, free cash, the free-mode shop, the video channel) under the promotion
// banner; the rotating notice; and the offers screen with its four panels: the starter pack, the
// shop (free mode and cash packs), free cash (chests) and the rewards (the rate gate, the video
// chain, the social gifts, the top players).
#include "foundation/language_manager.hpp"
#include "platform/core/game_object.hpp"

namespace content {

void build_rewards(platform::GameObject& canvas, platform::GameObject& main_area, foundation::LanguageManager& lm);

}  // namespace content
