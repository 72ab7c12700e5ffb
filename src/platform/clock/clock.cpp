/*
 * Reads local wall time as ticks from one static state shared by the whole program. A standing
 * value, once set, is returned as it is; otherwise the system clock is converted to local ticks on
 * each read and shifted by the collected offset.
 */
#include "platform/clock/clock.hpp"

#include <chrono>
#include <ctime>
#include <optional>

namespace platform {

namespace {

struct ClockState {
  std::optional<std::uint64_t> standing;  // set by a test or a script
  std::int64_t device_offset = 0;         // advances of the running device clock
};

ClockState& state() {
  static ClockState s;
  return s;
}

std::uint64_t device_ticks() {
  using namespace std::chrono;
  const auto since_epoch = system_clock::now().time_since_epoch();
  const std::time_t seconds = duration_cast<std::chrono::seconds>(since_epoch).count();
  // Nanoseconds past the whole second, divided by 100 to give ticks: 250,000,000 ns become
  // 2,500,000.
  const auto sub_second = duration_cast<nanoseconds>(since_epoch - std::chrono::seconds(seconds)).count() / 100;
  std::tm local{};
  localtime_r(&seconds, &local);
  LocalTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  // A leap second reads as the last second of its minute.
  t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
  t.tick = static_cast<int>(sub_second);
  return to_ticks(t);
}

std::uint64_t moved(std::uint64_t ticks, std::int64_t delta) {
  // The size of a negative delta is taken as -(delta + 1) + 1, because negating the lowest 64-bit
  // value would overflow. With 5 ticks, a delta of -7 gives 6 + 1 = 7 > 5, so the result stops at
  // 0.
  if (delta < 0 && static_cast<std::uint64_t>(-(delta + 1)) + 1 > ticks) return 0;
  return ticks + static_cast<std::uint64_t>(delta);
}

}  // namespace

LocalTime Clock::now() { return from_ticks(ticks()); }

std::uint64_t Clock::ticks() {
  const ClockState& s = state();
  return s.standing ? *s.standing : moved(device_ticks(), s.device_offset);
}

void Clock::set(std::uint64_t ticks) { state().standing = ticks; }

void Clock::advance(std::int64_t delta) {
  ClockState& s = state();
  if (s.standing) {
    s.standing = moved(*s.standing, delta);
  } else {
    s.device_offset += delta;
  }
}

// Drops the standing moment and the collected offset together.
void Clock::use_device() { state() = ClockState{}; }

bool Clock::is_set() { return state().standing.has_value(); }

}  // namespace platform
