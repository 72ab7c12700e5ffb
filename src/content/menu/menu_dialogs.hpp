#pragma once
// The menu's dialogs and its loading screen, built into the menu canvas and wired to the menu
// manager and the language manager.
#include "career/main_menu_manager.hpp"
#include "foundation/language_manager.hpp"
#include "platform/core/game_object.hpp"

namespace content {

void build_exit_dialog(platform::GameObject& canvas, career::MainMenuManager& mm, foundation::LanguageManager& lm);
void build_settings_dialog(platform::GameObject& canvas, career::MainMenuManager& mm, foundation::LanguageManager& lm);
void build_stats_dialog(platform::GameObject& canvas, career::MainMenuManager& mm, foundation::LanguageManager& lm);
void build_rating_prompt(platform::GameObject& canvas, career::MainMenuManager& mm, foundation::LanguageManager& lm);
void build_loading_screen(platform::GameObject& canvas, career::MainMenuManager& mm, foundation::LanguageManager& lm);

}  // namespace content
