#pragma once
// The chapter screen of the menu scene: the pages of career chapters (one chapter of each kind a
// page, read from assets/chapters.txt), the career marker on the chapter reached, the fuel units
// and their refill, the car picker and the start panel that loads the chapter scene. The main
// menu's chapters button opens it.
#include "career/main_menu_manager.hpp"
#include "platform/core/game_object.hpp"

namespace content {

// Builds the screen into the menu canvas, over the menu, after the menu's buttons.
void build_chapter_screen(platform::GameObject& canvas, career::MainMenuManager& mm);

}  // namespace content
