/*
 * Registers the start scene with a callback that fills it: first the advert objects, then the
 * showroom with the selected car, then the title and start button on a canvas. The button's click
 * behaviour comes from the StrtGameBtn component, not from a listener added here.
 */
#include "content/menu/start_scene.hpp"

#include "content/hud/hud_builder.hpp"
#include "content/menu/showroom.hpp"
#include "host/ad.hpp"
#include "host/ads_check.hpp"
#include "host/splash_ads.hpp"
#include "host/strt_game_btn.hpp"
#include "platform/render/icon_sprites.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/default_selection.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {

namespace {

using hud::HudBuilder;
using platform::GameObject;

void start_screen() {
  GameObject& canvas = platform::create_object("Canvas");
  canvas.add_component<platform::RectTransform>();
  canvas.add_component<platform::Canvas>().match_width_or_height = 1;

  GameObject& title = HudBuilder::node("Title", canvas, hud::kTopCenter, {0, -90}, {900, 120});
  HudBuilder::text(title, "TAXI SHIFT", 92, platform::TextAnchor::MiddleCenter, hud::kFigure).font_style =
      platform::FontStyle::Bold;

  // The caption is empty because the icon added next is the button's whole face.
  platform::Button& start =
      HudBuilder::button("StrtGameBtn", canvas, hud::kBottomCenter, {0, 110}, {200, 120}, "", 22, hud::kTaxiYellow);
  HudBuilder::icon(start.game_object(), "PlayIcon", platform::IconSprites::arrow(), {4, 0}, 84,
                   platform::Color::rgba8(28, 32, 40), -90);
  start.game_object().add_component<host::StrtGameBtn>();
  // The start button is the canvas's default selection, so the screen can be used without a
  // pointer.
  canvas.add_component<platform::DefaultSelection>().selection = &start;
}

}  // namespace

void register_start_scene(platform::Engine& engine) {
  engine.register_scene(kStartSceneName, 0, [](platform::Scene&) {
    platform::create_object(host::AD::kObjectName).add_component<host::AD>();
    platform::create_object("AdsCheck").add_component<host::AdsCheck>();
    platform::create_object(host::SplashAds::kObjectName).add_component<host::SplashAds>();
    // A side offset of 0 puts the camera straight in front of the stage, and the default argument
    // places the selected car there.
    build_showroom(0);
    start_screen();
  });
}

}  // namespace content
