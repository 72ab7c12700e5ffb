/*
 * Creates the controls for all the steering methods at once: the wheel, the left and right buttons
 * and two handbrakes. Several share the bottom left corner, so the buttons and the handbrake there
 * start switched off and the wheel is left showing. The registry and the game manager get pointers
 * to the same objects, so switching one through either is seen by both.
 */
#include "content/hud/car_icons.hpp"
#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_icons.hpp"
#include "content/hud/play_hud_parts.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/ui_controller.hpp"
#include "platform/render/icon_sprites.hpp"

namespace content::hud {

using platform::GameObject;
using platform::IconSprites;
using B = HudBuilder;

namespace {

// A press-and-hold control: a ground that takes the finger and a white icon on it.
GameObject& hold(GameObject& controls, const std::string& name, Vec2 anchor, Vec2 offset, float size,
                 std::shared_ptr<platform::Sprite> face, std::shared_ptr<platform::Sprite> symbol, float symbol_size,
                 float degrees) {
  // One size serves both sides, so the control is square; the icon is a child and moves and hides
  // with it.
  GameObject& o = B::node(name, controls, anchor, offset, {size, size});
  B::image(o, std::move(face));
  o.add_component<foundation::UIController>();
  B::icon(o, name + "_Icon", std::move(symbol), {0, 0}, symbol_size, kCaption, degrees);
  return o;
}

}  // namespace

void build_steering_controls(PlayHudParts& p, GameObject& controls) {
  GameObject& wheel = B::node("steeringWheel", controls, kBottomLeft, {180, 180}, {280, 280});
  B::image(wheel, CarIcons::SteeringWheel(256), Color::rgba8(235, 235, 235, 230));
  // One object held in three places; a replacement wheel must be stored in all of them.
  p.mb.steeringWheel = p.gm.Control_SteeringWheel = &wheel;
  p.hud.steeringWheel = &wheel;

  // Both buttons use the same arrow sprite, turned 90 degrees one way for left and the other way
  // for right. Their centres are 170 apart, which leaves 20 between the 150-wide discs.
  GameObject& left = hold(controls, "leftButton", kBottomLeft, {100, 110}, 150, HudIcons::Disc(150, kButtonGrey),
                          IconSprites::arrow(), 96, 90);
  GameObject& right = hold(controls, "rightButton", kBottomLeft, {270, 110}, 150, HudIcons::Disc(150, kButtonGrey),
                           IconSprites::arrow(), 96, -90);
  p.mb.leftButton = p.gm.Control_Left = &left;
  p.mb.rightButton = p.gm.Control_Right = &right;

  // Stands exactly where leftButton does, so the two must not be active together.
  GameObject& handbrakeTilt = hold(controls, "handbrakeButton2", kBottomLeft, {100, 110}, 150,
                                   HudIcons::Disc(150, kRed), CarIcons::HandBrake(), 100, 0);
  p.mb.handbrakeButton2 = p.gm.Control_HandbrakeLeft = &handbrakeTilt;
  // Until a steering mode is chosen the scene shows the wheel's layout.
  left.set_active(false);
  // These also lie over the wheel, which covers 40 to 320 from the left edge, while the right
  // button covers 195 to 345.
  right.set_active(false);
  handbrakeTilt.set_active(false);
  // Placed at the right, clear of the steering corner, so this handbrake can stay active beside
  // the wheel.
  GameObject& handbrake = hold(controls, "handbrakeButton", kBottomRight, {-240, 100}, 130, HudIcons::Disc(130, kRed),
                               CarIcons::HandBrake(), 88, 0);
  p.mb.handbrakeButton = p.gm.Control_Handbrake = &handbrake;
}

}  // namespace content::hud
