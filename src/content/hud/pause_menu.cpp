/*
 * Builds the pause panel in one pass and shares its pieces between two owners: the game manager
 * receives the panel, the three steering images and the sound display, while the language manager
 * receives the title, the section labels and the captions of the two lower buttons. Clicks travel
 * the other way, from a button through p.gmRef into a method of the game manager, so nothing about
 * the game's state is kept here.
 */
#include <string>

#include "content/hud/hud_builder.hpp"
#include "content/hud/play_hud_parts.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/language_manager.hpp"
#include "platform/ui/default_selection.hpp"

namespace content::hud {

using platform::GameObject;
using platform::TextAnchor;
using B = HudBuilder;

// Steering choices, sound, resume, main menu.
void build_pause_menu(PlayHudParts& p) {
  foundation::GameManager& gm = p.gm;
  foundation::LanguageManager& lm = p.lm;
  GameObject* box = nullptr;
  GameObject& pause = B::panel("PausePanel", p.frame, {820, 520}, &box);
  lm.Pause_Title = &B::text(B::node("Pause_Title", *box, kCenter, {0, 210}, {760, 60}), "Paused", 38,
                            TextAnchor::MiddleCenter, kFigure);
  lm.Pause_SteeringMode =
      &B::text(B::node("Pause_SteeringMode", *box, kCenter, {0, 150}, {760, 40}), "Steering Mode", 26);
  const std::array<SteerChoice, 3> choices = steer_choices();
  // Entry i pairs with choices[i], so this order must match steer_choices(); changing one side
  // alone would hand the manager the picture of a different steering method.
  platform::Ref<platform::Image>* images[] = {&gm.Pause_Control1, &gm.Pause_Control2, &gm.Pause_Control3};
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Pause_Control" + std::to_string(i + 1);
    // The centres fall at x -200, 0 and 200, so the 150-wide buttons stand 50 apart.
    platform::Button& choice =
        B::button(name, *box, kCenter, {-200.0f + 200.0f * static_cast<float>(i), 60}, {150, 120}, "", 22, kWhite);
    *images[i] = choice.game_object().get_component<platform::Image>();
    // Raised by 12 so that the icon clears the caption: it covers 37 to 107 of the button's 120
    // units of height, the caption 2 to 30.
    B::icon(choice.game_object(), name + "_Icon", choices[i].icon, {0, 12}, 70, Color::rgba8(40, 40, 40),
            choices[i].degrees);
    B::text(B::node(name + "_Caption", choice.game_object(), {0.5f, 0}, {0, 16}, {140, 28}), choices[i].words, 20,
            TextAnchor::MiddleCenter, Color::rgba8(30, 30, 30));
    // The click handler captures its own copy, because the click comes after this function has
    // returned and its locals are gone.
    const std::string event = choices[i].event;
    on_click<foundation::GameManager>(choice, p.gmRef, [event](foundation::GameManager& g) { g.SelectControl(event); });
  }
  lm.Pause_Sound = &B::text(B::node("Pause_Sound_Label", *box, kCenter, {-120, -40}, {200, 50}), "Sound", 26,
                            TextAnchor::MiddleRight);
  platform::Button& sound = B::button("Pause_Sound", *box, kCenter, {60, -40}, {140, 60}, "", 22, kWhite);
  gm.Pause_Sound = sound.game_object().get_component<platform::Image>();
  gm.Pause_SoundText = &B::text(B::node("Pause_SoundText", sound.game_object(), kCenter, {0, 0}, {130, 50}), "On", 24,
                                TextAnchor::MiddleCenter, Color::rgba8(20, 20, 20));
  on_click<foundation::GameManager>(sound, p.gmRef, [](foundation::GameManager& g) { g.ButtonEvents("PauseSound"); });
  // The button's own label stays empty; the caption is added separately so that its Text can be
  // handed to the language manager.
  platform::Button& resume = B::button("Pause_Resume", *box, kCenter, {-150, -170}, {260, 76}, "", 24, kGreenButton);
  lm.Pause_Resume = &B::caption(resume.game_object(), "Pause_Resume_Caption", "Resume", 26);
  on_click<foundation::GameManager>(resume, p.gmRef, [](foundation::GameManager& g) { g.Pause(); });
  platform::Button& menu = B::button("Pause_MainMenu", *box, kCenter, {150, -170}, {260, 76}, "", 24);
  lm.Pause_MainMenu = &B::caption(menu.game_object(), "Pause_MainMenu_Caption", "Main Menu", 26);
  on_click<foundation::GameManager>(menu, p.gmRef, [](foundation::GameManager& g) { g.ButtonEvents("MainMenu"); });
  pause.add_component<platform::DefaultSelection>().selection = &resume;
  gm.PausePanel = &pause;
}

}  // namespace content::hud
