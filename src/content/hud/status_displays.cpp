/*
 * Fills the top of the screen and the notices at its right edge. Elements hang from the corner or
 * edge they belong to, so they keep their margins when the frame's width changes. The texts shown
 * at first are starting values; the registry, the game manager and the HUD struct receive the
 * objects that later code updates. Only the pause, camera and reset buttons get click handlers
 * here.
 */
#include "content/hud/car_icons.hpp"
#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_icons.hpp"
#include "content/hud/play_hud_parts.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "platform/render/icon_sprites.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content::hud {

using platform::GameObject;
using platform::IconSprites;
using platform::Text;
using platform::TextAnchor;
using B = HudBuilder;

namespace {

// Stacks minimap, experience and fuel gauge down the left edge with small gaps: the map ends at y
// -250, the text runs from -254 to -290 and the gauge starts at -295. Making one taller means
// moving those below it.
void build_top_left(PlayHudParts& p) {
  GameObject& miniMap = B::node("MiniMap", p.frame, kTopLeft, {130, -130}, {240, 240});
  B::image(miniMap, HudIcons::RoundedRect(240, 240, 20, kDark));
  // Inset by 8 on each side, so the 240-unit frame stays visible as a border round a 224-unit
  // picture.
  GameObject& view = B::cover("MiniMapView", miniMap, 8);
  p.hud.miniMapView = &view.add_component<platform::RawImage>();
  // The picture takes no touches of its own.
  p.hud.miniMapView->raycast_target = false;
  p.hud.miniMapView->set_enabled(false);  // until the minimap camera gives it a texture
  p.hud.miniMap = &miniMap;

  GameObject& xp = B::node("XPText", p.frame, kTopLeft, {130, -272}, {240, 36});
  p.gm.XPText = &B::text(xp, "0 经验", 26, TextAnchor::MiddleLeft, kFigure);

  // The dial, pump and needle are children of the gauge, added in drawing order: the needle comes
  // last and so passes over the pump sign.
  GameObject& gauge = B::node("FuelGauge", p.frame, kTopLeft, {60, -345}, {100, 100});
  B::image(gauge, HudIcons::Disc(100, kDark));
  B::icon(gauge, "FuelGauge_Dial", IconSprites::dial(), {0, 0}, 92);
  B::icon(gauge, "FuelGauge_Pump", CarIcons::FuelPump(), {0, -28}, 26, kFigure);
  // The needle's sprite turns about its own centre, which sits on the dial's centre.
  GameObject& needle = B::icon(gauge, "FuelNeedle", IconSprites::needle(), {0, 0}, 84, Color::rgba8(214, 40, 40));
  p.hud.fuelGauge = &gauge;
  p.hud.fuelNeedle = needle.get_component<platform::RectTransform>();
}

void build_countdown(PlayHudParts& p) {
  GameObject& frame = B::node("CountdownFrame", p.frame, kTopCenter, {0, -42}, {200, 64});
  // The ground lets touches through to what lies beneath, since the countdown is for reading only.
  B::image(frame, HudIcons::RoundedRect(200, 64, 16, kDark)).raycast_target = false;
  p.mb.Countdown = &B::caption(frame, "Countdown", "145", 40, TextAnchor::MiddleCenter, kFigure);
}

void build_top_right(PlayHudParts& p) {
  PlayHud& hud = p.hud;
  // The three buttons step left by 80 from the corner, at x -45, -125 and -205; being 70 wide,
  // they leave gaps of 10.
  hud.pauseButton = &B::button("PauseButton", p.frame, kTopRight, {-45, -45}, {70, 70}, "II", 30);
  on_click<foundation::GameManager>(*hud.pauseButton, p.gmRef, [](foundation::GameManager& g) { g.Pause(); });
  hud.cameraButton = &B::button("CameraButton", p.frame, kTopRight, {-125, -45}, {70, 70}, "CAM", 18);
  on_click<foundation::MobileButtons>(*hud.cameraButton, p.mbRef,
                                      [](foundation::MobileButtons& m) { m.ChangeCamera(); });
  hud.resetButton = &B::button("ResetCarButton", p.frame, kTopRight, {-205, -45}, {70, 70}, "RESET", 16);
  on_click<foundation::MobileButtons>(*hud.resetButton, p.mbRef, [](foundation::MobileButtons& m) { m.ResetCar(); });

  GameObject& taximeter = B::node("Taximeter", p.frame, kTopRight, {-150, -135}, {280, 92});
  B::image(taximeter, HudIcons::RoundedRect(280, 92, 16, kDark));
  // The rows are anchored at three quarters and one quarter of the meter's height. In 92 units
  // that puts their centres at 69 and 23, so two rows of 40 fit with 6 between them.
  GameObject& km = B::node("TaximeterKM", taximeter, {0.5f, 0.75f}, {0, 0}, {260, 40});
  B::text(km, "千米: 00.00", 24, TextAnchor::MiddleLeft);
  GameObject& money = B::node("TaximeterMoney", taximeter, {0.5f, 0.25f}, {0, 0}, {260, 40});
  B::text(money, "Price: $0.00", 24, TextAnchor::MiddleLeft, kFigure);
  p.mb.Taximeter = &taximeter;
  // The registry takes the row objects here, whereas the countdown and the counters are handed
  // over as Text.
  p.mb.TaximeterKM = &km;
  p.mb.TaximeterMoney = &money;

  // Ties a counter's object name and colour to the address of the registry field that is to hold
  // its text, so the loop can fill all four alike.
  struct Stat {
    const char* name;
    platform::Ref<Text>* field;
    Color colour;
  };
  const Stat stats[] = {{"StatRed", &p.mb.StatRed, Color::rgba8(255, 90, 90)},
                        {"StatCrash", &p.mb.StatCrash, Color::rgba8(255, 160, 60)},
                        {"StatSpeed", &p.mb.StatSpeed, Color::rgba8(120, 200, 255)},
                        {"StatSaffety", &p.mb.StatSaffety, Color::rgba8(255, 230, 120)}};
  // Rows of 26 at steps of 28: y runs -202, -230, -258, -286. A further counter needs a higher
  // loop bound as well as a table entry.
  for (int i = 0; i < 4; ++i) {
    GameObject& s =
        B::node(stats[i].name, p.frame, kTopRight, {-60, -202.0f - 28.0f * static_cast<float>(i)}, {100, 26});
    *stats[i].field = &B::text(s, "0", 20, TextAnchor::MiddleRight, stats[i].colour);
  }
}

}  // namespace

void build_status_displays(PlayHudParts& p) {
  build_top_left(p);
  build_countdown(p);
  build_top_right(p);
  // Time, fare and experience notices, at the right between the counters and the gas pedal.
  p.mb.AddSecondText = &B::notice("AddSecondText", p.frame, kRightMiddle, {-150, 40}, {260, 40}, 28);
  // The three notices are stacked without overlap: this one spans 18 to -22, between the time
  // notice, which ends at 20, and the experience notice, which starts at -23.
  p.mb.AddCashText = &B::notice("AddCashText", p.frame, kRightMiddle, {-150, -2}, {260, 40}, 28);
  p.mb.AddXPText = &B::notice("AddXPText", p.frame, kRightMiddle, {-150, -51}, {260, 56}, 24);
}

}  // namespace content::hud
