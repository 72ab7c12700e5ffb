/*
 * Pays the daily login bonus as the component starts and shows how far along the row the player
 * is. The start fills the labels, asks which day is due, and then either hides the panel or ticks,
 * pays and stores that day. The stored date and day index are all that the next decision rests on,
 * so they have to change together with the cash. A static flag outlives the component, so once a
 * bonus is paid, later starts in the same run only hide the panel.
 */
#include "rewards/daily_bonus_system.hpp"

#include <cstdint>
#include <optional>
#include <string>

#include "career/main_menu_manager.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/clock/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/prefs_transaction.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "rewards/scene_refs.hpp"

namespace rewards {

namespace {

namespace keys = foundation::keys;
using platform::SecurePrefs;

constexpr int kDays = 7;

}  // namespace

int DailyBonusSystem::Price(int day) const {
  const int prices[kDays] = {Day1_Price_, Day2_Price_, Day3_Price_, Day4_Price_, Day5_Price_, Day6_Price_, Day7_Price_};
  return day >= 1 && day <= kDays ? prices[day - 1] : 0;
}

// Does no range check, unlike Price: day must be 1 to 7, since 0 would read before the array.
// Callers loop over exactly that range.
DailyBonusSystem::ObjectRef DailyBonusSystem::Tick(int day) const {
  const ObjectRef ticks[kDays] = {Day1_Tick, Day2_Tick, Day3_Tick, Day4_Tick, Day5_Tick, Day6_Tick, Day7_Tick};
  return ticks[day - 1];
}

DailyBonusSystem::TextRef DailyBonusSystem::Label(int day) const {
  const TextRef labels[kDays] = {Day1_Price, Day2_Price, Day3_Price, Day4_Price, Day5_Price, Day6_Price, Day7_Price};
  return labels[day - 1];
}

void DailyBonusSystem::on_start() {
  if (isShowed) {
    show(DailyBonusObject, false);
    CurDay = -1;
    return;
  }
  for (int day = 1; day <= kDays; ++day) {
    show(Tick(day), false);
    if (platform::Text* label = Label(day).get()) label->text = "$" + std::to_string(Price(day));
  }
  const int day = DayDue();
  if (day == 0) {
    show(DailyBonusObject, false);
    return;
  }
  SetActiveTicks(day);
  {
    platform::PrefsTransaction claim;
    AddCash(day);
    SecurePrefs::SetString(keys::dailyDate, platform::format_local_time(platform::Clock::now(), kDateFormat));
    SecurePrefs::SetInt(keys::dailyDateDayIndex, day);
  }
  // Set only after a payment. A start that found nothing due leaves it false, so a later start in
  // the same run checks the clock again.
  isShowed = true;
}

int DailyBonusSystem::DayDue() {
  const std::string stored = SecurePrefs::GetString(keys::dailyDate);
  // Text too short to be a date counts as no earlier claim, so the row begins at day 1 without a
  // log line.
  if (stored.size() < 2) return 1;
  const std::optional<platform::LocalTime> last = platform::parse_local_time(stored, kDateFormat);
  if (!last) {
    platform::log("DailyBonusSystem: the last claim's date \"" + stored + "\" does not read; paying day 1");
    return 1;
  }
  // Wrapping to a negative difference: a clock set back before the claim counts as too early.
  const auto elapsed = static_cast<std::int64_t>(platform::Clock::ticks() - platform::to_ticks(*last));
  const double hours = static_cast<double>(elapsed) / static_cast<double>(platform::kTicksPerHour);
  if (hours < 24) return 0;
  const int last_day = SecurePrefs::GetInt(keys::dailyDateDayIndex);
  // A stored day outside the row starts it again, as a gap does.
  if (hours > 48 || last_day < 1 || last_day >= kDays) return 1;
  // With day 3 stored, 30 hours give day 4 and $500 at the default prices, 20 hours give 0, and 50
  // hours give day 1. Exactly 24 or 48 hours still continue the row.
  return last_day + 1;
}

// An out-of-range day adds no cash, yet the labels are still refreshed if a menu exists.
void DailyBonusSystem::AddCash(int _day) {
  if (_day >= 1 && _day <= kDays) SecurePrefs::SetInt(keys::Cash, SecurePrefs::GetInt(keys::Cash) + Price(_day));
  if (career::MainMenuManager* menu = career::MainMenuManager::instance) menu->RefreshCash();
}

void DailyBonusSystem::SetActiveTicks(int _day) {
  if (_day < 1 || _day > kDays) return;
  for (int day = 1; day <= kDays; ++day) show(Tick(day), day <= _day);
}

void DailyBonusSystem::DailyEnable() { show(DailyBonusObject, true); }

void DailyBonusSystem::OkButton() { show(DailyBonusObject, false); }

}  // namespace rewards
