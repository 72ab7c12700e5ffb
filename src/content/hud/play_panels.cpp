/*
 * Builds the panels that open during a play: two mission panels, the phone and the petrol panel.
 * They are created switched off and handed to the HUD registry or the HUD struct, whose users
 * switch them on. No click is bound here: the petrol panel's buttons and texts are passed on
 * through PlayHud.
 */
#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_icons.hpp"
#include "content/hud/play_hud_parts.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "platform/ui/default_selection.hpp"

namespace content::hud {

using platform::GameObject;
using B = HudBuilder;

void build_play_panels(PlayHudParts& p) {
  // Shared by the panels below: a B::panel call points it at the new panel's box, so a panel's
  // contents must be added before the next call.
  GameObject* box = nullptr;

  GameObject& missionPanel = B::panel("MissionPanel", p.frame, {640, 360}, &box);
  B::caption(*box, "MissionPanel_Text", "", 26);
  missionPanel.set_active(false);
  p.mb.MissionPanel = &missionPanel;

  GameObject& missionCompleted = B::panel("MissionCompleted", p.frame, {640, 300}, &box);
  B::caption(*box, "MissionCompleted_Text", "", 30);
  missionCompleted.set_active(false);
  p.mb.MissionCompleted = &missionCompleted;

  GameObject& phone = B::node("Phone", p.frame, kRightMiddle, {-170, -40}, {300, 170});
  B::image(phone, HudIcons::RoundedRect(300, 170, 22, kDark));
  phone.set_active(false);
  p.mb.Phone = &phone;

  PlayHud& hud = p.hud;
  GameObject& fuelPanel = B::panel("FuelPanel", p.frame, {600, 320}, &box);
  hud.fuelPriceText = &B::text(B::node("Fuel_PriceText", *box, kCenter, {0, 80}, {560, 50}), "", 26);
  hud.fuelStatusText = &B::text(B::node("Fuel_StatusText", *box, kCenter, {0, 20}, {560, 50}), "", 22);
  hud.fuelBuyButton = &B::button("Fuel_BuyFuelButton", *box, kCenter, {-130, -90}, {220, 70}, "", 24, kGreenButton);
  // The caption goes to the language manager, the button to PlayHud, so wording and behaviour have
  // different owners.
  p.lm.Fuel_BuyFuelButton = &B::caption(hud.fuelBuyButton->game_object(), "Fuel_BuyFuelButton_Caption", "Buy Fuel", 24);
  hud.fuelCloseButton = &B::button("Fuel_Close", *box, kCenter, {130, -90}, {220, 70}, "", 24);
  p.lm.Fuel_Close = &B::caption(hud.fuelCloseButton->game_object(), "Fuel_Close_Caption", "Close", 24);
  // A driver who stopped at the pump came for fuel.
  fuelPanel.add_component<platform::DefaultSelection>().selection = hud.fuelBuyButton;
  fuelPanel.set_active(false);
  hud.fuelPanel = &fuelPanel;
}

}  // namespace content::hud
