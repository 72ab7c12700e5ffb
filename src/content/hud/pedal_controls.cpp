/*
 * Lays out the gas pedal and the drive/reverse lever at the bottom right. The pedal carries its
 * own press-and-hold component and goes to the HUD registry, while the lever's button, its knob
 * and the knob's two resting places go into the HUD struct for whoever moves the lever.
 */
#include "content/hud/car_icons.hpp"
#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_icons.hpp"
#include "content/hud/play_hud_parts.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/ui_controller.hpp"
#include "platform/render/icon_sprites.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content::hud {

using platform::GameObject;
using platform::IconSprites;
using B = HudBuilder;

void build_pedal_controls(PlayHudParts& p, GameObject& controls) {
  GameObject& gas = B::node("gasButton", controls, kBottomRight, {-100, 160}, {130, 240});
  B::image(gas, HudIcons::RoundedRect(130, 240, 26, kButtonGrey));
  auto& pedal = gas.add_component<foundation::UIController>();
  pedal.effect1 = true;
  pedal.effect1_value = 24;
  pedal.effect1_speed = 240;
  B::icon(gas, "gasButton_Icon", CarIcons::GasPedal(), {0, 0}, 110);
  p.mb.gasButton = &gas;

  GameObject& lever = B::node("DriveReverseLever", controls, kBottomRight, {-350, 130}, {80, 210});
  B::image(lever, HudIcons::RoundedRect(80, 210, 30, kDark));
  p.hud.lever = &lever.add_component<platform::Button>();
  // Created before the two letters, so that it is the lever's first child, as PlayHud promises.
  GameObject& knob = B::node("circ", lever, kCenter, {0, 60}, {70, 70});
  B::image(knob, HudIcons::Disc(70, kTaxiYellow));
  B::text(B::node("DriveReverseLever_D", lever, kCenter, {-54, 60}, {28, 28}), "D", 20);
  B::text(B::node("DriveReverseLever_R", lever, kCenter, {-54, -60}, {28, 28}), "R", 20);
  p.hud.leverKnob = knob.get_component<platform::RectTransform>();
  // Same place as the knob's offset above, so the lever starts in drive; change both together.
  p.hud.leverTopPos = {0, 60, 0};
  p.hud.leverBottomPos = {0, -60, 0};
}

}  // namespace content::hud
