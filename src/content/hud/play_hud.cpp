#include "content/hud/play_hud.hpp"

#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_fit.hpp"
#include "content/hud/play_hud_parts.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/hud_key_map.hpp"
#include "foundation/mobile_buttons.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {

namespace {

using platform::GameObject;

// Keys and gamepad play the same controls as fingers.
foundation::HudKeyMap& add_key_map(GameObject& root, const PlayHud& hud) {
  foundation::HudKeyMap& keys = root.add_component<foundation::HudKeyMap>();
  keys.LeverButton = hud.lever;
  keys.CameraButton = hud.cameraButton;
  keys.EngineButton = hud.engineButton;
  keys.LightsButton = hud.lightsButton;
  keys.LeftSignalButton = hud.leftSignalButton;
  keys.RightSignalButton = hud.rightSignalButton;
  keys.HazardButton = hud.hazardButton;
  keys.BeltButton = hud.seatBeltButton;
  keys.GripBrakeButton = hud.gripBrakeButton;
  keys.ArcadeButton = hud.arcadeButton;
  keys.ParkingSensorButton = hud.parkingSensorButton;
  keys.HornButton = hud.hornButton;
  return keys;
}

}  // namespace

PlayHud build_play_hud(foundation::MobileButtons& mb, foundation::GameManager& gm, foundation::LanguageManager& lm) {
  using hud::HudBuilder;
  PlayHud result;

  GameObject& root = platform::create_object("PlayHud");
  root.add_component<platform::RectTransform>();
  platform::Canvas& canvas = root.add_component<platform::Canvas>();
  canvas.reference_resolution = {1280, 720};
  canvas.match_width_or_height = 1;  // keep the height: wider phones get more room at the sides
  result.canvas = &root;

  GameObject& frame = HudBuilder::cover("HudFrame", root);
  frame.add_component<HudFit>();
  hud::PlayHudParts parts{result, mb, gm, lm, frame, &gm, &mb};

  // Under everything: the area a finger drags to swing the chase camera round the car.
  GameObject& orbit = HudBuilder::cover("CameraOrbitArea", frame);
  HudBuilder::image(orbit, nullptr, platform::Color::clear());
  result.cameraOrbitArea = &orbit;

  hud::build_status_displays(parts);

  // Everything the customer loading hides by scaling it to zero.
  GameObject& controlsButton = HudBuilder::cover("ControlsButton", frame);
  mb.ControlsButton = &controlsButton;
  GameObject& controls = HudBuilder::cover("Controls", controlsButton);
  gm.Controls = &controls;
  hud::build_steering_controls(parts, controls);
  hud::build_pedal_controls(parts, controls);
  hud::build_equipment_grid(parts, controlsButton);

  hud::build_play_notices(parts);
  hud::build_violation_notices(parts);
  // Panels, bottom to top.
  hud::build_play_panels(parts);
  hud::build_first_play_panels(parts);
  hud::build_pause_menu(parts);
  hud::build_game_over_panels(parts);
  hud::build_second_chance_panel(parts);

  result.keyMap = &add_key_map(root, result);
  return result;
}

}  // namespace content
