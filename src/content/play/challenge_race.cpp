#include "content/play/challenge_race.hpp"

#include <string>

#include "career/challance_level_up.hpp"
#include "career/challenge.hpp"
#include "career/play_challance.hpp"
#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_icons.hpp"
#include "content/hud/text_mirror.hpp"
#include "content/menu/driver_pictures.hpp"
#include "platform/core/engine.hpp"

namespace content {

namespace {

using career::challenge;
using hud::HudBuilder;
using platform::Color;
using platform::GameObject;
using platform::TextAnchor;
using platform::Vec2;

constexpr Color kWinGreen = Color::rgba8(60, 200, 90);

platform::Image& picture(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 offset, float size) {
  GameObject& o = HudBuilder::node(name, parent, anchor, offset, {size, size});
  platform::Image& image = HudBuilder::image(o, HudIcons::Avatar(128, {90, 96, 110, 255}, {200, 204, 214, 255}));
  image.raycast_target = false;
  return image;
}

platform::Text& label(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size,
                      const std::string& words, int font, TextAnchor align, Color colour = hud::kCaption) {
  GameObject& o = HudBuilder::node(name, parent, anchor, offset, size);
  platform::Text& t = HudBuilder::text(o, words, font, align, colour);
  t.raycast_target = false;
  return t;
}

platform::Image& ground(GameObject& o, Vec2 size, hud::Color32 colour) {
  platform::Image& i =
      HudBuilder::image(o, HudIcons::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), 16, colour));
  i.raycast_target = false;
  return i;
}

// One strip in the countdown's place, between the minimap and the top right buttons: the player
// on the left, the timer in the middle, the rival on the right; the chapter scene's mission
// banner has the row below.
void race_hud(GameObject& parent, challenge& race) {
  constexpr Vec2 kStrip{680, 80};
  GameObject& strip = HudBuilder::node("RaceVersus", parent, hud::kTopCenter, {0, -48}, kStrip);
  ground(strip, kStrip, hud::kDark);
  race.TopAvatar = &picture(strip, "TopAvatar", {0, 0.5f}, {36, 0}, 56);
  race.PlayerName = &label(strip, "PlayerName", {0, 0.5f}, {124, 14}, {104, 32}, "", 20, TextAnchor::MiddleLeft);
  race.PlayerCashText =
      &label(strip, "PlayerCashText", {0, 0.5f}, {124, -18}, {104, 28}, "", 18, TextAnchor::MiddleLeft, kWinGreen);
  race.PlayerCustomText = &label(strip, "PlayerCustomText", hud::kCenter, {-130, 0}, {60, 60}, "0", 40,
                                 TextAnchor::MiddleCenter, hud::kFigure);

  GameObject& timer = HudBuilder::node("GameTimerFrame", strip, hud::kCenter, {0, 0}, {190, 62});
  ground(timer, {190, 62}, {16, 18, 24, 255});
  race.GameTimerText = &label(timer, "GameTimerText", hud::kCenter, {0, 0}, {180, 58}, "5分 : 0秒", 28,
                              TextAnchor::MiddleCenter, hud::kFigure);

  race.RandomText =
      &label(strip, "RandomText", hud::kCenter, {130, 0}, {60, 60}, "0", 40, TextAnchor::MiddleCenter, hud::kFigure);
  race.OppName = &label(strip, "OppName", {1, 0.5f}, {-124, 14}, {104, 32}, "", 20, TextAnchor::MiddleRight);
  race.OppCashText =
      &label(strip, "OppCashText", {1, 0.5f}, {-124, -18}, {104, 28}, "", 18, TextAnchor::MiddleRight, kWinGreen);
  race.ChallAvatar = &picture(strip, "ChallAvatar", {1, 0.5f}, {-36, 0}, 56);
  // A long name shrinks to its place on one line.
  for (platform::Text* name : {race.PlayerName.get(), race.OppName.get()}) {
    if (!name) continue;
    name->wrap = false;
    name->best_fit = true;
    name->best_fit_min_size = 12;
    name->best_fit_max_size = 20;
  }

  GameObject& waiting = HudBuilder::node("TextWaiting", parent, hud::kCenter, {0, 90}, {640, 96});
  ground(waiting, {640, 96}, {28, 32, 40, 235});
  label(waiting, "TextWaiting_Text", hud::kCenter, {0, 0}, {620, 90}, "对手已就位 · 五分钟比赛开始!", 34,
        TextAnchor::MiddleCenter, hud::kFigure);
  race.TextWaiting = &waiting;
}

// One side of the result: the winner's ribbon, the picture, the name and the prize.
struct Side {
  GameObject* winner;
  platform::Image* picture;
  platform::Text* name;
  platform::Text* prize;
};

Side result_side(GameObject& box, const std::string& prefix, float x, const challenge::TextRef& count) {
  GameObject& column = HudBuilder::node(prefix + "Column", box, hud::kCenter, {x, -30}, {320, 330});
  GameObject& winner = HudBuilder::node(prefix + "Winner", column, hud::kTopCenter, {0, -24}, {220, 48});
  ground(winner, {220, 48}, {40, 150, 60, 255});
  label(winner, prefix + "Winner_Text", hud::kCenter, {0, 0}, {210, 44}, "冠军", 28, TextAnchor::MiddleCenter);
  winner.set_active(false);
  Side s{&winner, nullptr, nullptr, nullptr};
  s.picture = &picture(column, prefix + "Picture", hud::kCenter, {0, 30}, 150);
  // The side's customers, as the HUD counted them, on a badge at the picture's corner.
  GameObject& badge = HudBuilder::node(prefix + "Count", column, hud::kCenter, {62, -26}, {64, 64});
  HudBuilder::image(badge, HudIcons::Disc(64, hud::kTaxiYellow)).raycast_target = false;
  platform::Text& number = label(badge, prefix + "Count_Text", hud::kCenter, {0, 0}, {60, 60}, "0", 34,
                                 TextAnchor::MiddleCenter, Color::rgba8(30, 36, 48));
  number.game_object().add_component<TextMirror>().source = count;
  s.name = &label(column, prefix + "Name2", hud::kBottomCenter, {0, 78}, {320, 40}, "", 28, TextAnchor::MiddleCenter);
  s.prize = &label(column, prefix + "CashText2", hud::kBottomCenter, {0, 30}, {320, 44}, "", 34,
                   TextAnchor::MiddleCenter, hud::kFigure);
  return s;
}

// Named after the race's field; the chapter scene's first-customer banner has the same name.
void result_panel(GameObject& parent, challenge& race) {
  GameObject* box = nullptr;
  // Solid: the race's counts and the controls stay under the dim layer, not through the box.
  GameObject& panel = HudBuilder::panel("FinisPanel", parent, {860, 480}, &box, hud::kSolidDark);
  race.FinisText =
      &label(*box, "FinisText", hud::kTopCenter, {0, -52}, {600, 70}, "", 52, TextAnchor::MiddleCenter, hud::kFigure);
  label(*box, "FinisVersus", hud::kCenter, {0, 0}, {100, 60}, "VS", 40, TextAnchor::MiddleCenter, hud::kCaption);
  const Side player = result_side(*box, "Player", -220, race.PlayerCustomText);
  const Side rival = result_side(*box, "Opp", 220, race.RandomText);
  race.PlayerWinner = player.winner;
  race.DrAvatar = player.picture;
  race.PlayerName2 = player.name;
  race.PlayerCashText2 = player.prize;
  race.OppWinner = rival.winner;
  race.ChallAvatar2 = rival.picture;
  race.OppName2 = rival.name;
  race.OppCashText2 = rival.prize;
  player.winner->add_component<career::ChallanceLevelUp>();
  panel.set_active(false);
  race.FinisPanel = &panel;
}

}  // namespace

void build_challenge_race(const PlayHud& hud) {
  GameObject& controller = platform::create_object("Challenge");
  auto& race = controller.add_component<challenge>();
  using Field = challenge::Picture challenge::*;
  const Field pictures[] = {&challenge::A1, &challenge::A2,  &challenge::A3,  &challenge::A4,
                            &challenge::A5, &challenge::A6,  &challenge::A7,  &challenge::A8,
                            &challenge::A9, &challenge::A10, &challenge::A11, &challenge::A12};
  for (int n = 1; n <= DriverPictures::kCount; ++n) race.*pictures[n - 1] = DriverPictures::Picture(n);
  race.TimeBool = true;

  GameObject* frame = hud.canvas ? hud.canvas->find_child("HudFrame") : nullptr;
  if (!frame) return;
  // Under the controls and the play's panels: the race's displays go with the camera's drag
  // layer, which lies under everything else of the HUD, and take no touches from it.
  GameObject* orbit = hud.cameraOrbitArea ? hud.cameraOrbitArea : frame;
  GameObject& displays = HudBuilder::cover("ChallengeHud", *orbit);
  race_hud(displays, race);
  // Over the whole HUD: the race is over.
  GameObject& result = HudBuilder::cover("ChallengeResult", *frame);
  result_panel(result, race);

  auto& show = platform::create_object("PlayChallance").add_component<career::PlayChallance>();
  show.OObject1 = &controller;
  show.OObject2 = &displays;
  show.OObject3 = &result;
  for (GameObject* o : {&controller, &displays, &result}) o->set_active(false);
}

}  // namespace content
