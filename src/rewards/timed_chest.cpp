/*
 * Measures a waiting period from a saved press time. The scene start loads that time and disables
 * the button if the period is still running; updates then count down or enable the button, and a
 * click saves a new time and begins again. IsChestReady also writes the reward text when it
 * answers yes, so it is more than a test.
 */
#include "rewards/timed_chest.hpp"

#include <charconv>

#include "foundation/saved_keys.hpp"
#include "platform/clock/clock.hpp"
#include "platform/core/game_object.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "rewards/scene_refs.hpp"

namespace rewards {

namespace {

std::string two_digits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

// Unsigned decimal digits only; anything else reads as 0, which makes the chest ready.
std::uint64_t parse_ticks(const std::string& text) {
  std::uint64_t ticks = 0;
  // The error code catches empty text and overflow; the end check catches trailing characters, as
  // in "12a".
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  return error == std::errc{} && end == text.data() + text.size() ? ticks : 0;
}

}  // namespace

void TimedChest::on_start() {
  chestButton = game_object().get_component<platform::Button>();
  lastChestOpen = parse_ticks(platform::PlainPrefs::GetString(foundation::keys::LastChestSave(iD)));
  if (!IsChestReady()) {
    set_pressable(chestButton, false);
  }
}

void TimedChest::on_update() {
  // While the button is pressable there is nothing to count, so the label keeps its text.
  if (enabled_button()) return;
  if (IsChestReady()) {
    set_pressable(chestButton, true);
    return;
  }
  if (platform::Text* label = chestTimer.get()) label->text = Countdown(SecondsLeft());
}

bool TimedChest::enabled_button() const {
  const platform::Button* b = chestButton.get();
  return b && b->interactable;
}

void TimedChest::ChestClick() {
  lastChestOpen = platform::Clock::ticks();
  platform::PlainPrefs::SetString(foundation::keys::LastChestSave(iD), std::to_string(lastChestOpen));
  set_pressable(chestButton, false);
}

float TimedChest::SecondsLeft() const {
  // Turns ticks into milliseconds: 20000000 ticks are 2000 ms, which leaves 3 seconds of a 5000 ms
  // wait.
  const std::uint64_t elapsed_ms = (platform::Clock::ticks() - lastChestOpen) / 10000;
  return (msToWait - static_cast<float>(elapsed_ms)) / 1000.0f;
}

bool TimedChest::IsChestReady() {
  // Exactly 0 still counts as waiting.
  if (SecondsLeft() >= 0) return false;
  if (platform::Text* label = chestTimer.get()) label->text = Cash;
  return true;
}

std::string TimedChest::Countdown(float seconds_left) {
  const int whole = static_cast<int>(seconds_left);
  const int hours = whole / 3600;
  // For 3725.4 seconds hours is 1 and rest is 125, which splits into 2 minutes and 5 seconds.
  const int rest = static_cast<int>(seconds_left - static_cast<float>(hours * 3600));
  return std::to_string(hours) + "时 " + two_digits(rest / 60) + "分 " + two_digits(rest % 60) + "秒 ";
}

}  // namespace rewards
