#include <string>

#include "content/hud/conversation_lines.hpp"
#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_icons.hpp"
#include "content/hud/play_hud_parts.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content::hud {

using platform::GameObject;
using platform::Text;
using platform::TextAnchor;
using B = HudBuilder;

namespace {

// The customer loading bar, under the conversation box.
void build_loading_bar(PlayHudParts& p) {
  GameObject& loading = B::node("Loading", p.frame, kCenter, {0, 100}, {440, 60});
  B::image(loading, HudIcons::RoundedRect(440, 60, 12, kDark));
  GameObject& bar = B::node("LoadingBar", loading, {0, 0.5f}, {20, 0}, {400, 30});
  bar.get_component<platform::RectTransform>()->pivot = {0, 0.5f};
  B::image(bar, nullptr, Color::rgba8(255, 196, 0));
  loading.set_active(false);
  p.mb.Loading = &loading;
  p.mb.LoadingBar = &bar;
}

// The customer conversation, sliding down from above the top edge: the box moves by its local
// position between (524, 516) (hidden above the screen) and (524, 292). Its area hangs from the
// top, so that the hidden place stays above the screen however tall the HUD is.
void build_conversation(PlayHudParts& p) {
  GameObject& area = B::node("PedestrianDialogArea", p.frame, kTopCenter, {-524, -452}, {0, 0});
  GameObject& dialog = B::node("PedestrianDialog", area, {0.5f, 0.5f}, {524, 516}, {520, 110});
  B::image(dialog, HudIcons::RoundedRect(520, 110, 18, kDark));
  GameObject& avatar = B::node("PedestrianImage", dialog, {0, 0.5f}, {55, 0}, {90, 90});
  p.gm.PedestrianImage = &B::image(avatar, HudIcons::Avatar(90, {90, 150, 220, 255}, kWhite));
  GameObject& line = B::node("PedestrianText", dialog, {0, 0.5f}, {305, 0}, {400, 100});
  p.gm.PedestrianText = &B::text(line, "", 22, TextAnchor::MiddleLeft);
  p.gm.PedestrianDialog = &dialog;
  p.gm.PedestrianAvatarSpritePlayer = HudIcons::Avatar(90, {255, 196, 0, 255}, {40, 40, 40, 255});
  ConversationLines::Fill(p.gm);
}

// Bars 1 (nearest) to 5 for the front and the back, hidden until the sensor is on.
void build_parking_sensor_strip(PlayHudParts& p) {
  GameObject& sensor = B::node("ParkSensorObject", p.frame, kTopLeft, {375, -45}, {220, 70});
  B::image(sensor, HudIcons::RoundedRect(220, 70, 12, kDark));
  const Color barColours[5] = {Color::rgba8(230, 30, 30), Color::rgba8(240, 120, 30), Color::rgba8(240, 200, 40),
                               Color::rgba8(160, 220, 50), Color::rgba8(60, 200, 70)};
  for (int i = 0; i < 5; ++i) {
    const float x = -84.0f + 42.0f * static_cast<float>(i);
    GameObject& front = B::node("Front" + std::to_string(i + 1), sensor, kCenter, {x, 16}, {36, 24});
    p.hud.frontBars[i] = &B::image(front, nullptr, barColours[i]);
    GameObject& back = B::node("Back" + std::to_string(i + 1), sensor, kCenter, {x, -16}, {36, 24});
    p.hud.backBars[i] = &B::image(back, nullptr, barColours[i]);
  }
  sensor.set_active(false);
  p.hud.parkSensorObject = &sensor;
}

}  // namespace

void build_play_notices(PlayHudParts& p) {
  build_loading_bar(p);
  build_conversation(p);
  build_parking_sensor_strip(p);
}

}  // namespace content::hud
