#pragma once
// Script commands on the local clock, which runs apart from game time:
//   clock-set "dd.MM.yyyy HH.mm.ss"   the clock reads that moment and stands still
//   clock-advance D                   moves it by D: seconds, or a number with s, m, h or d
//                                     ("24h", "-90m", "1.5d"); negative goes back
//   clock-device                      the device's clock again
//   print-clock                       prints the clock's moment in the same format
#include <cstdint>
#include <optional>
#include <string>

#include "app/script_runner.hpp"

namespace app {

inline constexpr const char* kClockFormat = "dd.MM.yyyy HH.mm.ss";

void add_clock_commands(ScriptRunner& runner);
// The ticks of a moment written in kClockFormat; nothing for other text.
std::optional<std::uint64_t> parse_clock_moment(const std::string& text);
// The ticks of a duration as clock-advance reads it; nothing for other text or one too long.
std::optional<std::int64_t> parse_clock_duration(const std::string& text);

}  // namespace app
