/*
 * Builds the end-of-play panel and the black loading screen, both switched off here until other
 * code activates them. References to the panels, figures and buttons are spread over the game
 * manager, the language manager, the mobile buttons and the HUD record. The menu button calls the
 * game manager, whereas the second chance button goes to the MisssionFailed instance.
 */
#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_icons.hpp"
#include "content/hud/play_hud_parts.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "platform/ui/default_selection.hpp"
#include "taxi/misssion_failed.hpp"

namespace content::hud {

using platform::GameObject;
using platform::Text;
using platform::TextAnchor;
using B = HudBuilder;

void build_game_over_panels(PlayHudParts& p) {
  foundation::LanguageManager& lm = p.lm;
  GameObject* box = nullptr;
  // The play's figures and the way back to the menu.
  GameObject& gameOver = B::panel("GameOver", p.frame, {700, 480}, &box);
  lm.GameOver_Title = &B::text(B::node("GameOver_Title", *box, kCenter, {0, 190}, {640, 60}), "The time is over", 36,
                               TextAnchor::MiddleCenter, kFigure);
  struct Figure {
    const char* name;
    platform::Ref<Text>* field;
  };
  // Pairs each object name with the reference to fill, so the loop can store a text through the
  // pointer. The loop's bound of 4 has to match this table.
  const Figure figures[] = {{"GameOver_Time", &p.mb.GameOver_Time},
                            {"GameOver_TotalKM", &p.mb.GameOver_TotalKM},
                            {"GameOver_TotalPay", &p.mb.GameOver_TotalPay},
                            {"GameOver_CustomerText", &p.mb.GameOver_CustomerText}};
  for (int i = 0; i < 4; ++i) {
    // Rows sit at 110, 58, 6 and -46; a pitch of 52 leaves 6 units between rows 46 high.
    GameObject& f = B::node(figures[i].name, *box, kCenter, {0, 110.0f - 52.0f * static_cast<float>(i)}, {600, 46});
    *figures[i].field = &B::text(f, "", 26, TextAnchor::MiddleLeft);
  }
  platform::Button& menu = B::button("GameOver_MainMenu", *box, kCenter, {-150, -180}, {280, 76}, "", 24);
  lm.GameOver_MainMenu = &B::caption(menu.game_object(), "GameOver_MainMenu_Caption", "Main Menu", 26);
  on_click<foundation::GameManager>(menu, p.gmRef, [](foundation::GameManager& g) { g.ButtonEvents("MainMenu"); });
  // The second chance: a play that ran out can go on (the panel of build_second_chance_panel).
  platform::Button& again = B::button("SecondChance", *box, kCenter, {150, -180}, {280, 76}, "", 24, kGreenButton);
  B::icon(again.game_object(), "SecondChance_Icon", HudIcons::Retry(96, kWhite), {0, 0}, 56);
  // The instance is looked up at the click, not now, so it may be created after the HUD. With none
  // present the click does nothing.
  again.on_click.add_listener([] {
    if (taxi::MisssionFailed* m = taxi::MisssionFailed::instance) m->EnablePanel();
  });
  p.hud.secondChanceButton = &again;
  // The default selection is the way to the menu, not the second chance.
  gameOver.add_component<platform::DefaultSelection>().selection = &menu;
  gameOver.set_active(false);
  p.mb.GameOver = &gameOver;
  p.hud.gameOverMainMenu = &menu;

  // Leaving for the menu: a full black screen over everything.
  GameObject& loadingMenu = B::cover("LoadingMenu", p.frame);
  B::image(loadingMenu, nullptr, Color::black());
  lm.LoadingText2 = &B::text(B::node("LoadingText2", loadingMenu, kCenter, {0, 0}, {600, 80}), "Loading", 40);
  loadingMenu.set_active(false);
  p.gm.LoadingMenu = &loadingMenu;
}

}  // namespace content::hud
