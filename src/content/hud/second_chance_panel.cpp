/*
 * Builds the second-chance panel and the component that runs it. The component sits on its own
 * object beside the panel, and receives pointers to the panel, its texts and the not-enough-cash
 * notice. The buttons call back into it through a reference captured by value, which outlives this
 * function. Panel and notice are both switched off once they are filled.
 */
#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_icons.hpp"
#include "content/hud/play_hud_parts.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/default_selection.hpp"
#include "taxi/misssion_failed.hpp"

namespace content::hud {

using platform::GameObject;
using platform::TextAnchor;
using taxi::MisssionFailed;
using B = HudBuilder;

namespace {

constexpr Color32 kVideoBlue{40, 110, 200, 255};

// A button named "MisssionFailed_" and the method it calls.
platform::Button& choice(const char* method, GameObject& box, Vec2 offset, Vec2 size, Color32 face) {
  // The method's name serves as the object's name only; the click itself is bound by the caller,
  // so renaming a method means changing both.
  return B::button(std::string("MisssionFailed_") + method, box, kCenter, offset, size, "", 24, face);
}

}  // namespace

void build_second_chance_panel(PlayHudParts& p) {
  // The component lives on an object that is always active, so that the advert bridge finds it
  // whether the panel shows or not.
  GameObject& owner = platform::create_object("MisssionFailed", &p.frame.transform());
  MisssionFailed& m = owner.add_component<MisssionFailed>();
  platform::Ref<MisssionFailed> ref = &m;
  p.hud.missionFailed = &m;

  GameObject* box = nullptr;
  GameObject& panel = B::panel("MissonFailedPanel", p.frame, {680, 420}, &box);
  m.TilesText = &B::text(B::node("MisssionFailed_Title", *box, kCenter, {0, 160}, {640, 56}), "", 34,
                         TextAnchor::MiddleCenter, kFigure);
  m.EditText = &B::text(B::node("MisssionFailed_Question", *box, kCenter, {0, 96}, {640, 56}), "", 24);

  // Pay 1,500: a player who has not got it is told so.
  platform::Button& pay = choice("Cash", *box, {-150, -10}, {280, 96}, kGreenButton);
  // Fixed text: the amount shown here is not passed to Cash(), so a new price has to be changed in
  // both places.
  B::caption(pay.game_object(), "MisssionFailed_Cash_Caption", "$1500", 34);
  // Cash() gives no answer here, so the panel tells the outcome: if it is still showing after the
  // call, the payment is taken as not made and the notice opens.
  on_click<MisssionFailed>(pay, ref, [](MisssionFailed& f) {
    f.Cash();
    if (f.IsShowing()) f.NoCashPanel();
  });
  platform::Button& video = choice("WatchVideo", *box, {150, -10}, {280, 96}, kVideoBlue);
  B::icon(video.game_object(), "MisssionFailed_WatchVideo_Icon", HudIcons::Video(96, kWhite), {0, 0}, 64);
  on_click<MisssionFailed>(video, ref, [](MisssionFailed& f) { f.WatchVideo(); });
  platform::Button& menu = choice("MainMenuEnable", *box, {0, -140}, {300, 76}, kButtonGrey);
  m.MainMenu = &B::caption(menu.game_object(), "MisssionFailed_MainMenuEnable_Caption", "", 26);
  on_click<MisssionFailed>(menu, ref, [](MisssionFailed& f) { f.MainMenuEnable(); });
  panel.add_component<platform::DefaultSelection>().selection = &pay;
  m.MissonFailedPanel = &panel;

  // Not enough cash: over the panel's choices until closed.
  GameObject* noCashBox = nullptr;
  // A child of the panel, not of the frame, so it hides along with the panel. It has its own box
  // pointer, which leaves box on the outer panel.
  GameObject& noCash = B::panel("NoCash", panel, {520, 260}, &noCashBox);
  m.NoCashText = &B::text(B::node("NoCashText", *noCashBox, kCenter, {0, 60}, {480, 56}), "", 30,
                          TextAnchor::MiddleCenter, kFigure);
  m.BuyCash = &B::text(B::node("BuyCash", *noCashBox, kCenter, {0, 4}, {480, 40}), "", 22);
  platform::Button& close = choice("CloseNoCashPanel", *noCashBox, {0, -76}, {200, 70}, kButtonGrey);
  B::caption(close.game_object(), "MisssionFailed_CloseNoCashPanel_Caption", "OK", 26);
  on_click<MisssionFailed>(close, ref, [](MisssionFailed& f) { f.CloseNoCashPanel(); });
  // The notice has its own focus target, because while it is open the answer wanted is its OK and
  // not the pay button beneath it.
  noCash.add_component<platform::DefaultSelection>().selection = &close;
  noCash.set_active(false);
  m.NoCash = &noCash;

  panel.set_active(false);
}

}  // namespace content::hud
