#pragma once
// The garage area of the menu: in its "GaragePanel" the way back, the arrows that browse the
// cars, the car's figures, the one purchase/select button and the colour palette; and the three
// purchase dialogs. Every button answers the mouse, a touch, Return and the pad's A, and shows a
// frame while it has focus.
#include "career/main_menu_manager.hpp"
#include "foundation/language_manager.hpp"
#include "platform/core/game_object.hpp"

namespace content {

void build_garage_panel(platform::GameObject& garage_area, career::MainMenuManager& mm,
                        foundation::LanguageManager& lm);
void build_garage_dialogs(platform::GameObject& canvas, career::MainMenuManager& mm, foundation::LanguageManager& lm);

}  // namespace content
