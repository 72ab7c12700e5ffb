/*
 * Converts between calendar fields and a tick count, and between fields and patterned text. The
 * date part goes through a day number computed on years that begin in March, which puts the leap
 * day last; the time part is plain division and remainder. Formatting and parsing walk the pattern
 * with the same token lookup, so both split it alike.
 */
#include "platform/clock/local_time.hpp"

namespace platform {

namespace {

bool is_leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && is_leap(y) ? 29 : days[m - 1];
}

// Days from 1 January of year 1 (day 0) in the Gregorian calendar, counted in 400-year eras.
std::int64_t days_from_civil(int y, int m, int d) {
  const std::int64_t year = m <= 2 ? y - 1 : y;
  const std::int64_t era = year / 400;
  const std::int64_t yoe = year - era * 400;
  // Days since 1 March; the 153 formula yields the uneven month lengths. For 1 May, m - 3 = 2, so
  // (306 + 2) / 5 = 61, the days of March and April.
  const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 306: 1 March of year 0 lies that many days before 1 January of year 1.
  return era * 146097 + doe - 306;
}

void civil_from_days(std::int64_t days, LocalTime& t) {
  const std::int64_t z = days + 306;
  const std::int64_t era = z / 146097;
  const std::int64_t doe = z - era * 146097;
  // The corrections keep leap days from pushing the year up too early. For doe 1460, the first
  // leap day of an era, (1460 - 1) / 365 = 3, which leaves doy 365; a plain division would give
  // year 4.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
}

struct Field {
  std::string_view token;
  int LocalTime::*member;
};

constexpr Field kFields[] = {{"yyyy", &LocalTime::year}, {"MM", &LocalTime::month},  {"dd", &LocalTime::day},
                             {"HH", &LocalTime::hour},   {"mm", &LocalTime::minute}, {"ss", &LocalTime::second}};

// Near the end of the pattern substr returns a shorter piece, which matches no token, so an
// incomplete field counts as ordinary characters.
const Field* field_at(std::string_view pattern, std::size_t i) {
  for (const Field& f : kFields) {
    if (pattern.substr(i, f.token.size()) == f.token) return &f;
  }
  return nullptr;
}

}  // namespace

bool is_valid(const LocalTime& t) {
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= days_in_month(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
         t.second >= 0 && t.second <= 59 && t.tick >= 0 && t.tick < static_cast<int>(kTicksPerSecond);
}

std::uint64_t to_ticks(const LocalTime& t) {
  // The cast needs a day count that is not negative, which holds from year 1 on.
  const auto days = static_cast<std::uint64_t>(days_from_civil(t.year, t.month, t.day));
  const int in_day = t.hour * 3600 + t.minute * 60 + t.second;
  const auto seconds = static_cast<std::uint64_t>(in_day);
  return days * kTicksPerDay + seconds * kTicksPerSecond + static_cast<std::uint64_t>(t.tick);
}

LocalTime from_ticks(std::uint64_t ticks) {
  LocalTime t;
  civil_from_days(static_cast<std::int64_t>(ticks / kTicksPerDay), t);
  const std::uint64_t in_day = ticks % kTicksPerDay;
  const auto seconds = static_cast<int>(in_day / kTicksPerSecond);
  t.hour = seconds / 3600;
  t.minute = seconds / 60 % 60;
  t.second = seconds % 60;
  t.tick = static_cast<int>(in_day % kTicksPerSecond);
  return t;
}

std::string format_local_time(const LocalTime& t, std::string_view pattern) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const Field* f = field_at(pattern, i);
    if (!f) {
      out += pattern[i++];
      continue;
    }
    std::string digits = std::to_string(t.*f->member);
    // Pads with zeros but never cuts: year 7 under "yyyy" gives "0007".
    if (digits.size() < f->token.size()) digits.insert(0, f->token.size() - digits.size(), '0');
    out += digits;
    i += f->token.size();
  }
  return out;
}

std::optional<LocalTime> parse_local_time(std::string_view text, std::string_view pattern) {
  // Fields the pattern leaves out keep their defaults, so "HH:mm" yields a time on 1 January of
  // year 1.
  LocalTime t;
  std::size_t at = 0;
  for (std::size_t i = 0; i < pattern.size();) {
    const Field* f = field_at(pattern, i);
    if (!f) {
      if (at >= text.size() || text[at] != pattern[i]) return std::nullopt;
      ++at;
      ++i;
      continue;
    }
    int value = 0;
    for (std::size_t k = 0; k < f->token.size(); ++k, ++at) {
      if (at >= text.size() || text[at] < '0' || text[at] > '9') return std::nullopt;
      value = value * 10 + (text[at] - '0');
    }
    t.*f->member = value;
    i += f->token.size();
  }
  // The digits alone admit dates such as 30 February; the range check comes last because the day's
  // limit depends on the month and year.
  if (at != text.size() || !is_valid(t)) return std::nullopt;
  return t;
}

}  // namespace platform
