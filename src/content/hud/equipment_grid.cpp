/*
 * Lays out the car's ten equipment controls as two rows of five, driven by one table of names,
 * captions, symbols and output pointers. Each clickable slot's button is stored through its
 * pointer in the HUD record, with no click handler attached here, while the horn becomes a held
 * control instead. The engine button's glow and the hidden hint line are built alongside and
 * handed to an EngineStartHint component that runs them.
 */
#include <string>

#include "content/hud/car_icons.hpp"
#include "content/hud/engine_start_hint.hpp"
#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_icons.hpp"
#include "content/hud/play_hud_parts.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/ui_controller.hpp"
#include "platform/render/icon_sprites.hpp"

namespace content::hud {

using platform::GameObject;
using platform::IconSprites;
using B = HudBuilder;

void build_equipment_grid(PlayHudParts& p, GameObject& controls_button) {
  PlayHud& hud = p.hud;
  GameObject& equipment = B::cover("Equipment", controls_button);
  // Drawn under the engine button, so that it shows as a glow round its edge.
  GameObject& glow = B::node("TurnCarButton_Glow", equipment, kBottomCenter, {-160, 56}, {92, 92});
  platform::Image& glow_image = B::image(glow, HudIcons::RoundedRect(92, 92, 20, kTaxiYellow));
  // The glow is 92 units against the button's 76, so it reaches 8 beyond each side. Its offset
  // repeats that of the first slot and has to move with it.
  glow_image.raycast_target = false;
  struct Slot {
    const char* name;
    const char* words;
    std::shared_ptr<platform::Sprite> symbol;
    platform::Button** out;  // null: the horn, held rather than clicked
  };
  const Slot rows[2][5] = {{{"TurnCarButton", "ENGINE", CarIcons::Engine(), &hud.engineButton},
                            {"FrontLightButton", "LIGHTS", CarIcons::Headlights(), &hud.lightsButton},
                            {"HornButton", "HORN", CarIcons::Horn(), nullptr},
                            {"SafetyBelt", "BELT", CarIcons::SeatBelt(), &hud.seatBeltButton},
                            {"GripBrakeButton", "GRIP", CarIcons::Parking(), &hud.gripBrakeButton}},
                           {{"LeftSignalBtn", "LEFT", CarIcons::IndicatorLeft(), &hud.leftSignalButton},
                            {"QuadSignalBtn", "HAZARD", HudIcons::HazardTriangle(128, kWhite), &hud.hazardButton},
                            {"RightSignalBtn", "RIGHT", CarIcons::IndicatorRight(), &hud.rightSignalButton},
                            {"ArcadeButton", "ARCADE", CarIcons::SteeringWheel(), &hud.arcadeButton},
                            {"ParkSensorButton", "SENSOR", CarIcons::ParkingSensor(), &hud.parkingSensorButton}}};
  for (int r = 0; r < 2; ++r) {
    for (int i = 0; i < 5; ++i) {
      const Slot& slot = rows[r][i];
      // Columns run from -160 to 160 in steps of 80, leaving 4 units between buttons 76 wide. Row
      // 0 sits at 56 and row 1 at 140, so the second table row appears above the first.
      const Vec2 at{-160.0f + 80.0f * static_cast<float>(i), r == 0 ? 56.0f : 140.0f};
      GameObject* o = nullptr;
      if (slot.out) {
        *slot.out = &B::button(slot.name, equipment, kBottomCenter, at, {76, 76}, "");
        o = &(*slot.out)->game_object();
      } else {
        o = &B::node(slot.name, equipment, kBottomCenter, at, {76, 76});
        B::image(*o, HudIcons::RoundedRect(76, 76, 14, kButtonGrey));
        // A held control reports through UIController, the component the gas pedal is also read
        // by. Without B::button the horn gets no focus frame.
        o->add_component<foundation::UIController>();
        hud.hornButton = o;
      }
      const std::string name = slot.name;
      B::icon(*o, name + "_Icon", slot.symbol, {0, 8}, 46);
      B::text(B::node(name + "_Caption", *o, {0.5f, 0}, {0, 11}, {74, 18}), slot.words, 12);
    }
  }

  // Above the grid, over the road: how to start the engine, while the gas is pressed with it off.
  GameObject& line_box = B::node("EngineStartHint", equipment, kBottomCenter, {0, 222}, {420, 40});
  B::image(line_box, HudIcons::RoundedRect(420, 40, 12, kDark)).raycast_target = false;
  platform::Text& line = B::text(B::node("EngineStartHint_Text", line_box, kCenter, {0, 0}, {410, 36}), "", 20,
                                 platform::TextAnchor::MiddleCenter, kFigure);
  // Sits on the grid rather than on the line box, so it never switches off the object it runs on.
  auto& hint = equipment.add_component<EngineStartHint>();
  hint.Glow = &glow_image;
  hint.LineBox = &line_box;
  hint.Line = &line;
  // Read once here, so the gas pedal has to be set in p.mb before this function runs; without it
  // the line never appears.
  hint.Gas = p.mb.gasButton;
  line_box.set_active(false);
}

}  // namespace content::hud
