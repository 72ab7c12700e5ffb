#pragma once
// The play HUD is built in parts, one per job; build_play_hud calls them in drawing order (later
// parts lie on top). Each part fills its fields of the HUD, of the HUD registry and of the play
// scene manager, and lays its elements out in `frame`, the HUD's fitted area (see HudFit).
#include <array>
#include <memory>

#include "content/hud/play_hud.hpp"
#include "platform/core/object.hpp"

namespace foundation {
class GameManager;
class LanguageManager;
class MobileButtons;
}  // namespace foundation

namespace platform {
class Sprite;
}

namespace content::hud {

struct PlayHudParts {
  PlayHud& hud;
  foundation::MobileButtons& mb;
  foundation::GameManager& gm;
  foundation::LanguageManager& lm;
  platform::GameObject& frame;
  platform::Ref<foundation::GameManager> gmRef;
  platform::Ref<foundation::MobileButtons> mbRef;
};

// Top of the screen: minimap, experience, fuel gauge, countdown, pause, camera and reset buttons,
// taximeter, violation counters; and the time, fare and experience notices at the right.
void build_status_displays(PlayHudParts& p);
// The steering wheel, the left and right buttons and both handbrakes, in `controls`.
void build_steering_controls(PlayHudParts& p, platform::GameObject& controls);
// The gas pedal and the drive/reverse lever, in `controls`.
void build_pedal_controls(PlayHudParts& p, platform::GameObject& controls);
// The car's equipment buttons, two rows between the steering and the pedals.
void build_equipment_grid(PlayHudParts& p, platform::GameObject& controls_button);
// The customer loading bar and conversation, and the parking sensor strip.
void build_play_notices(PlayHudParts& p);
// The violation banners with their reporters, and the red-light warning overlay.
void build_violation_notices(PlayHudParts& p);
// Mission panels, the phone, the petrol panel.
void build_play_panels(PlayHudParts& p);
// The steering choice of a first play, then its hint.
void build_first_play_panels(PlayHudParts& p);
void build_pause_menu(PlayHudParts& p);
// Game over, and the black screen of leaving for the menu.
void build_game_over_panels(PlayHudParts& p);
// The second chance offered from the game over, with its not-enough-cash notice.
void build_second_chance_panel(PlayHudParts& p);

// The three steering methods, as the first play and the pause menu offer them.
struct SteerChoice {
  const char* event;  // SelectControl's argument
  const char* words;
  std::shared_ptr<platform::Sprite> icon;
  float degrees;
};
std::array<SteerChoice, 3> steer_choices();

}  // namespace content::hud
