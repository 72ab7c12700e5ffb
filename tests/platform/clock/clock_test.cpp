// The local clock: ticks of calendar dates, the culture-invariant text both ways, and a clock
// that tests set and advance.
#include "platform/clock/clock.hpp"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

using platform::Clock;
using platform::LocalTime;

constexpr const char* kDaily = "dd.MM.yyyy HH.mm.ss";

struct TicksRow {
  LocalTime time;
  std::uint64_t ticks;
};

// The last field counts ticks within the second, so 1 there is one tick. Each row is checked both
// ways.
TEST(LocalTimeTest, TicksCountFromTheFirstDayOfYearOne) {
  const TicksRow rows[] = {
      {{1, 1, 1, 0, 0, 0, 0}, 0},
      {{1, 1, 1, 0, 0, 0, 1}, 1},
      {{2000, 2, 29, 0, 0, 0, 0}, 630873792000000000},
      {{2024, 3, 5, 18, 7, 42, 0}, 638452588620000000},
      {{9999, 12, 31, 23, 59, 59, 0}, 3155378975990000000},
  };
  for (const TicksRow& r : rows) {
    EXPECT_EQ(platform::to_ticks(r.time), r.ticks) << r.time.year;
    EXPECT_EQ(platform::from_ticks(r.ticks), r.time) << r.ticks;
  }
  // Every day of a leap century turns over into the next.
  for (std::uint64_t day = 730000; day < 730800; ++day) {
    // Day 730119 is 1 January 2000 and day 730178 its 29 February, so the range crosses that leap
    // day. The added 12345 ticks check that the time of day survives as well.
    const std::uint64_t ticks = day * platform::kTicksPerDay + 12345;
    ASSERT_EQ(platform::to_ticks(platform::from_ticks(ticks)), ticks) << day;
  }
}

TEST(LocalTimeTest, TheDailyFormatIsFixedDigitsWithDots) {
  EXPECT_EQ(platform::format_local_time({2024, 3, 5, 18, 7, 42, 0}, kDaily), "05.03.2024 18.07.42");
  // Year 7 is padded to four digits, 0007.
  EXPECT_EQ(platform::format_local_time({7, 12, 31, 0, 0, 9, 0}, kDaily), "31.12.0007 00.00.09");
  EXPECT_EQ(platform::parse_local_time("05.03.2024 18.07.42", kDaily), (LocalTime{2024, 3, 5, 18, 7, 42, 0}));
  EXPECT_EQ(platform::parse_local_time("29.02.2024 00.00.00", kDaily), (LocalTime{2024, 2, 29, 0, 0, 0, 0}));
}

TEST(LocalTimeTest, TextThatIsNotExactlyTheFormatDoesNotParse) {
  const char* rows[] = {
      "",
      "x",
      "5.03.2024 18.07.42",    // one-digit day
      "05/03/2024 18:07:42",   // other separators
      "05.03.2024 18.07.42 ",  // left over
      "05.03.2024 18.07.4",    // cut short
      "32.01.2024 00.00.00",   // no such day
      "29.02.2023 00.00.00",   // not a leap year
      "00.01.2024 00.00.00",   // day 0
      "05.13.2024 00.00.00",   // month 13
      "05.03.0000 00.00.00",   // year 0
      "05.03.2024 24.00.00",   // hour 24
      "05.03.2024 18.60.00",   // minute 60
      "05.03.2024 18.07.60",   // second 60
      "+5.03.2024 18.07.42",   // a sign
      "05.03.2024\t18.07.42",  // another blank
      "٠٥.٠٣.٢٠٢٤ ١٨.٠٧.٤٢",   // digits of another script
  };
  for (const char* text : rows) EXPECT_FALSE(platform::parse_local_time(text, kDaily).has_value()) << text;
}

class ClockTest : public ::testing::Test {
 protected:
  // The clock is shared by the whole process, so each test must hand it back to the device or the
  // next one could read a set time.
  void TearDown() override { Clock::use_device(); }
};

TEST_F(ClockTest, ASetClockStandsStillUntilAdvanced) {
  const std::uint64_t start = platform::to_ticks({2024, 3, 5, 18, 7, 42, 0});
  Clock::set(start);
  EXPECT_TRUE(Clock::is_set());
  EXPECT_EQ(Clock::ticks(), start);
  EXPECT_EQ(Clock::ticks(), start);
  Clock::advance(static_cast<std::int64_t>(24 * platform::kTicksPerHour));
  EXPECT_EQ(Clock::now(), (LocalTime{2024, 3, 6, 18, 7, 42, 0}));
  // From 6 March, 48 hours back is 4 March: advance takes negative steps too.
  Clock::advance(-static_cast<std::int64_t>(48 * platform::kTicksPerHour));
  EXPECT_EQ(Clock::now(), (LocalTime{2024, 3, 4, 18, 7, 42, 0}));
  Clock::set(5);
  // 5 minus 10 stops at 0; the ticks are unsigned, and a wrapped result would be a huge number.
  Clock::advance(-10);
  EXPECT_EQ(Clock::ticks(), 0u) << "never before year 1";
}

TEST_F(ClockTest, TheDeviceClockIsLocalTimeAndCanBePutAhead) {
  // Converts through the C library, apart from the clock under test. tm counts years from 1900 and
  // months from 0, and a leap second of 60 is held at 59.
  auto local_ticks = [](std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    return platform::to_ticks({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec > 59 ? 59 : local.tm_sec, 0});
  };
  // The reading is taken between two calls of time(), which bound it from below and above.
  const std::time_t before = std::time(nullptr);
  const std::uint64_t now = Clock::ticks();
  const std::time_t after = std::time(nullptr);
  EXPECT_FALSE(Clock::is_set());
  // A second either way: time() may read a coarser clock.
  EXPECT_GE(now + platform::kTicksPerSecond, local_ticks(before));
  // time() drops the fraction of a second, which accounts for one of the two seconds allowed here;
  // the other is for the coarser clock.
  EXPECT_LT(now, local_ticks(after) + 2 * platform::kTicksPerSecond);

  const std::uint64_t device = Clock::ticks();
  Clock::advance(static_cast<std::int64_t>(50 * platform::kTicksPerHour));
  const std::uint64_t ahead = Clock::ticks() - device;
  // The clock runs on between the two readings, so the difference may exceed 50 hours slightly but
  // must not fall short.
  EXPECT_GE(ahead, 50 * platform::kTicksPerHour);
  EXPECT_LT(ahead, 50 * platform::kTicksPerHour + 60 * platform::kTicksPerSecond) << "it still runs";
  Clock::use_device();
  // The subtraction is unsigned, so a reading earlier than device would wrap and fail here too.
  EXPECT_LT(Clock::ticks() - device, 60 * platform::kTicksPerSecond);
}

}  // namespace
