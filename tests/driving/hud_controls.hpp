#pragma once
// The press-and-hold controls the car input reads, as the play HUD holds them, on a 1280x720
// canvas of their own: the registry's gas, left, right and both handbrake controls.
#include "foundation/mobile_buttons.hpp"
#include "foundation/ui_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/screen.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace driving_test {

inline platform::GameObject& hold_control(platform::Engine& engine, platform::GameObject& canvas, const char* name,
                                          platform::Vec2 pos) {
  platform::GameObject& o = engine.create_object(name, &canvas.transform());
  auto& r = o.add_component<platform::RectTransform>();
  r.size_delta = {120, 120};
  r.set_anchored_position(pos);
  o.add_component<platform::Image>();
  o.add_component<foundation::UIController>();
  return o;
}

// Builds the canvas and the registry; call between the engine's begin_build and end_build.
struct HudControls {
  platform::GameObject* canvas = nullptr;
  foundation::MobileButtons* hud = nullptr;

  explicit HudControls(platform::Engine& engine) {
    platform::Screen::set_size(1280, 720);
    canvas = &engine.create_object("Canvas");
    canvas->add_component<platform::RectTransform>();
    canvas->add_component<platform::Canvas>();
    hud = &engine.create_object("MobileButtons").add_component<foundation::MobileButtons>();
    hud->gasButton = &hold_control(engine, *canvas, "Gas", {500, -200});
    hud->leftButton = &hold_control(engine, *canvas, "Left", {-500, -200});
    hud->rightButton = &hold_control(engine, *canvas, "Right", {-300, -200});
    hud->handbrakeButton = &hold_control(engine, *canvas, "Handbrake", {300, -200});
    hud->handbrakeButton2 = &hold_control(engine, *canvas, "Handbrake2", {300, 0});
  }
};

}  // namespace driving_test
