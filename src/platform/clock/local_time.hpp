#pragma once
// A local calendar date and time of day, its count of 100-nanosecond ticks since midnight of
// 1 January of year 1, and its culture-invariant text: whatever the device's locale, digits are
// ASCII, the calendar is the Gregorian one and the clock runs 0-23.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::uint64_t kTicksPerSecond = 10'000'000;
inline constexpr std::uint64_t kTicksPerHour = 3600 * kTicksPerSecond;
inline constexpr std::uint64_t kTicksPerDay = 24 * kTicksPerHour;

struct LocalTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int tick = 0;  // 100-nanosecond ticks within the second, 0-9999999

  bool operator==(const LocalTime&) const = default;
};

// A real date of years 1-9999 and a time of day.
bool is_valid(const LocalTime& t);
// Of a valid time.
std::uint64_t to_ticks(const LocalTime& t);
LocalTime from_ticks(std::uint64_t ticks);

// In `pattern`, "yyyy" becomes the four-digit year and "MM", "dd", "HH", "mm", "ss" the two-digit
// month, day, hour, minute and second; every other character is copied.
std::string format_local_time(const LocalTime& t, std::string_view pattern);
// The exact reverse: each field with all its digits, each other character as itself, nothing
// left over, and a valid date. Sub-second ticks are 0. Nothing for any other text.
std::optional<LocalTime> parse_local_time(std::string_view text, std::string_view pattern);

}  // namespace platform
