/*
 * Reads clock moments and durations from text and gives scripts commands that set, move, release
 * and print the platform clock. Both parsers work in ticks and return nothing for text they can't
 * read, and the handlers turn that into a message and leave the clock as it was. A handler that
 * succeeds returns an empty string.
 */
#include "app/clock_commands.hpp"

#include <cmath>

#include "app/script_args.hpp"
#include "platform/clock/clock.hpp"

namespace app {

namespace {

using Args = ScriptRunner::Args;

// 0 marks a character that is no unit, so the caller uses the result both as a test and as a
// factor.
double unit_seconds(char unit) {
  switch (unit) {
    case 's':
      return 1;
    case 'm':
      return 60;
    case 'h':
      return 3600;
    case 'd':
      return 86400;
    default:
      return 0;
  }
}

}  // namespace

std::optional<std::uint64_t> parse_clock_moment(const std::string& text) {
  const std::optional<platform::LocalTime> t = platform::parse_local_time(text, kClockFormat);
  if (!t) return std::nullopt;
  return platform::to_ticks(*t);
}

std::optional<std::int64_t> parse_clock_duration(const std::string& text) {
  std::string number = text;
  // Without a suffix the number is in seconds. "-90m" becomes -90 with unit 60, so -5400 seconds'
  // worth of ticks.
  double unit = 1;
  if (!number.empty() && unit_seconds(number.back()) > 0) {
    unit = unit_seconds(number.back());
    number.pop_back();
  }
  double value = 0;
  if (!parse_number(number, value)) return std::nullopt;
  const double ticks = value * unit * static_cast<double>(platform::kTicksPerSecond);
  // Ten thousand years either way is more than the calendar holds.
  if (std::fabs(ticks) > 3.2e18) return std::nullopt;
  // The limit above lies well under the 9.2e18 or so that int64 holds, so the rounding can't
  // overflow.
  return static_cast<std::int64_t>(std::llround(ticks));
}

void add_clock_commands(ScriptRunner& runner) {
  runner.add_command("clock-set", 1, [](const Args& a) -> std::string {
    const std::optional<std::uint64_t> ticks = parse_clock_moment(a[0]);
    if (!ticks) return "clock-set needs a moment as " + std::string(kClockFormat) + ", got '" + a[0] + "'";
    platform::Clock::set(*ticks);
    return {};
  });
  runner.add_command("clock-advance", 1, [](const Args& a) -> std::string {
    const std::optional<std::int64_t> ticks = parse_clock_duration(a[0]);
    if (!ticks) return "clock-advance needs seconds, or a number with s, m, h or d, got '" + a[0] + "'";
    platform::Clock::advance(*ticks);
    return {};
  });
  runner.add_command("clock-device", 0, [](const Args&) -> std::string {
    platform::Clock::use_device();
    return {};
  });
  runner.add_command("print-clock", 0, [&runner](const Args&) -> std::string {
    runner.print("clock " + platform::format_local_time(platform::Clock::now(), kClockFormat));
    return {};
  });
}

}  // namespace app
