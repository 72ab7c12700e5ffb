/*
 * Builds two dialogs, a choice of three steering modes and a goal message, and stores them in the
 * game manager. The titles, the body and the OK caption are also stored in the language manager,
 * while clicks go back to the game manager through a guarded reference. One box pointer serves
 * both panels, so the children of the first have to be placed before the second is made.
 */
#include <string>

#include "content/hud/car_icons.hpp"
#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_icons.hpp"
#include "content/hud/play_hud_parts.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/language_manager.hpp"
#include "platform/render/icon_sprites.hpp"
#include "platform/ui/default_selection.hpp"

namespace content::hud {

using platform::GameObject;
using platform::TextAnchor;
using B = HudBuilder;

std::array<SteerChoice, 3> steer_choices() {
  using platform::IconSprites;
  // Degrees turn the icon counter-clockwise, so -90 is a quarter turn clockwise. Order matters:
  // the panel's default selection takes the second entry by index.
  return {{{"steer", "Wheel", CarIcons::SteeringWheel(), 0},
           {"button", "Buttons", IconSprites::arrow(), -90},
           {"tilt", "Tilt", HudIcons::RoundedRect(64, 128, 12, kWhite), 20}}};
}

void build_first_play_panels(PlayHudParts& p) {
  GameObject* box = nullptr;
  GameObject& select = B::panel("FirstSelectSteerPanel", p.frame, {760, 380}, &box);
  p.lm.ChooseSteeringMode =
      &B::text(B::node("ChooseSteeringMode", *box, kCenter, {0, 130}, {700, 60}), "Choose Steering Mode", 32);
  const std::array<SteerChoice, 3> choices = steer_choices();
  platform::Button* buttons[3] = {};
  for (int i = 0; i < 3; ++i) {
    const std::string name = std::string("SteerChoice_") + choices[i].event;
    // Centres fall at -230, 0 and 230, so buttons 200 wide leave gaps of 30.
    const Vec2 at{-230.0f + 230.0f * static_cast<float>(i), -20};
    platform::Button& choice = B::button(name, *box, kCenter, at, {200, 200}, "");
    B::icon(choice.game_object(), name + "_Icon", choices[i].icon, {0, 20}, 110, kCaption, choices[i].degrees);
    B::text(B::node(name + "_Caption", choice.game_object(), {0.5f, 0}, {0, 28}, {190, 40}), choices[i].words, 24);
    // The listener captures its own string, because the choices array is gone once this function
    // returns.
    const std::string event = choices[i].event;
    on_click<foundation::GameManager>(choice, p.gmRef, [event](foundation::GameManager& g) { g.SelectControl(event); });
    buttons[i] = &choice;
  }
  // Keys and the pad's stick steer by holding the left and right buttons: the method that
  // Return or A should choose.
  select.add_component<platform::DefaultSelection>().selection = buttons[1];
  // B::panel returns the panel active and nothing here hides it.
  p.gm.FirstSelectSteerPanel = &select;

  GameObject& hint = B::panel("FirstDiaglog", p.frame, {760, 380}, &box);
  p.lm.FirstDialog_Title = &B::text(B::node("FirstDialog_Title", *box, kCenter, {0, 140}, {700, 56}), "Goal", 34,
                                    TextAnchor::MiddleCenter, kFigure);
  p.lm.FirstDialog_Body = &B::text(B::node("FirstDialog_Body", *box, kCenter, {0, 20}, {680, 170}), "", 24);
  platform::Button& okay = B::button("FirstDiaglog_okay", *box, kCenter, {0, -130}, {220, 70}, "", 24, kGreenButton);
  p.lm.FirstDialog_OK = &B::caption(okay.game_object(), "FirstDialog_OK", "OK", 26);
  on_click<foundation::GameManager>(okay, p.gmRef,
                                    [](foundation::GameManager& g) { g.ButtonEvents("FirstDiaglog_okay"); });
  hint.add_component<platform::DefaultSelection>().selection = &okay;
  p.gm.FirstDiaglog = &hint;
}

}  // namespace content::hud
