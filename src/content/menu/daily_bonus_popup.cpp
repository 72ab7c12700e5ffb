/*
 * Builds the seven-day bonus popup and connects it to a DailyBonusSystem. The loop makes one slot
 * per day and stores its price label and tick in the system's numbered fields, which is how the
 * system reaches them afterwards. The confirm button calls back into the system.
 */
#include "content/menu/daily_bonus_popup.hpp"

#include <string>

#include "content/menu/reward_widgets.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/default_selection.hpp"
#include "rewards/daily_bonus_system.hpp"

namespace content {

namespace {

using namespace reward_widgets;

constexpr platform::Color kTickGreen = platform::Color::rgba8(60, 200, 90);
const Words kDailyBonus{"Daily Bonus", "Günlük Bonus", "Ежедневный бонус", "Täglicher Bonus", "每日奖励"};

// The number goes inside the Chinese phrase and at the end of the others: day 3 gives "Day 3" and
// "第3天".
Words day_words(int day) {
  const std::string n = std::to_string(day);
  return {"Day " + n, "Gün " + n, "День " + n, "Tag " + n, "第" + n + "天"};
}

}  // namespace

void build_daily_bonus_popup(GameObject& canvas) {
  GameObject* box = nullptr;
  GameObject& popup = HudBuilder::panel("DailyBonusObject", canvas, {1040, 420}, &box);
  heading(*box, "DailyBonusTitle", kDailyBonus, hud::kTopCenter, {0, -50}, {900, 60}, 40);
  // The system sits on an object of its own rather than on the popup, so the popup can be hidden
  // without switching the system's object off.
  auto& bonus = platform::create_object("DailyBonus").add_component<rewards::DailyBonusSystem>();
  bonus.DailyBonusObject = &popup;
  // Pointers to the separate Day1 to Day7 fields let the loop fill them by index. Both lists must
  // stay in day order, or a price or tick would land on another day.
  platform::Ref<platform::Text>* prices[] = {&bonus.Day1_Price, &bonus.Day2_Price, &bonus.Day3_Price, &bonus.Day4_Price,
                                             &bonus.Day5_Price, &bonus.Day6_Price, &bonus.Day7_Price};
  platform::Ref<GameObject>* ticks[] = {&bonus.Day1_Tick, &bonus.Day2_Tick, &bonus.Day3_Tick, &bonus.Day4_Tick,
                                        &bonus.Day5_Tick, &bonus.Day6_Tick, &bonus.Day7_Tick};
  for (int i = 0; i < 7; ++i) {
    const std::string day = "Day" + std::to_string(i + 1);
    // Slots step by 140 and are 124 wide, leaving a gap of 16: day 1 is at x -420, day 4 at 0 and
    // day 7 at 420.
    GameObject& slot =
        HudBuilder::node(day, *box, hud::kCenter, {-420.0f + 140.0f * static_cast<float>(i), 10}, {124, 190});
    // The last day stands out in yellow, so its name and price below switch to the text colour
    // meant for that face.
    HudBuilder::image(slot, HudIcons::RoundedRect(124, 190, 16, i == 6 ? hud::kTaxiYellow : hud::kButtonGrey));
    GameObject& name = HudBuilder::node(day + "_Name", slot, hud::kTopCenter, {0, -28}, {120, 40});
    language_caption(name, day + "_NameText", day_words(i + 1), 24).color = i == 6 ? kOnYellow : hud::kCaption;
    GameObject& price = HudBuilder::node(day + "_Price", slot, hud::kCenter, {0, -10}, {120, 44});
    *prices[i] = &HudBuilder::text(price, "", 30, TextAnchor::MiddleCenter, i == 6 ? kOnYellow : hud::kFigure);
    GameObject& tick = HudBuilder::node(day + "_Tick", slot, hud::kBottomCenter, {0, 34}, {48, 48});
    HudBuilder::image(tick, HudIcons::Disc(48, hud::kWhite), kTickGreen).raycast_target = false;
    HudBuilder::caption(tick, day + "_TickMark", "✓", 32);
    // Ticks start hidden; the system holds a reference to each through its Tick fields.
    tick.set_active(false);
    *ticks[i] = &tick;
  }
  Button& ok = worded_button("DailyBonus_Ok", *box, hud::kBottomCenter, {0, 56}, {240, 70}, kOk, 28, hud::kGreenButton);
  bind(ok, bonus, [](rewards::DailyBonusSystem& d) { d.OkButton(); });
  popup.add_component<platform::DefaultSelection>().selection = &ok;
}

}  // namespace content
