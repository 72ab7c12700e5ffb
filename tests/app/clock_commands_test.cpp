// The clock's script commands and option: a moment set, moved by durations, printed, refused
// when the words do not read.
#include "app/clock_commands.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/options.hpp"
#include "app/script_runner.hpp"
#include "platform/clock/clock.hpp"
#include "platform/core/engine.hpp"

namespace {

// The members are declared in the order they depend on each other: the loop is built on the engine
// and the runner on the loop.
struct ClockCommands : ::testing::Test {
  platform::Engine engine;
  app::GameLoop loop{engine, 1.0 / 60, true, nullptr};
  app::ScriptRunner runner{loop};

  // The clock is shared by the whole process, so a moment set here would otherwise carry over into
  // later tests.
  void TearDown() override { platform::Clock::use_device(); }
  // Gives an empty string on success and the runner's error otherwise, so one comparison both
  // checks the result and shows the message.
  std::string run(const std::string& script) {
    std::istringstream in(script);
    return runner.run(in, "t") ? std::string{} : runner.error();
  }
};

// The 120 frames leave the clock alone. One hour on from 23.30 is 00.30 on the leap day; 90
// minutes back is 23.00 on the 28th, two days on is 1 March, and a bare 30 counts as seconds.
TEST_F(ClockCommands, AScriptSetsTheClockAndMovesItApartFromGameTime) {
  ASSERT_EQ(run("clock-set \"28.02.2024 23.30.00\"\n"
                "frames 120\n"
                "print-clock\n"
                "clock-advance 1h\n"
                "print-clock\n"
                "clock-advance -90m\n"
                "clock-advance 2d\n"
                "clock-advance 30\n"
                "clock-advance 0.5s\n"
                "print-clock\n"),
            "");
  EXPECT_EQ(runner.output(), (std::vector<std::string>{"clock 28.02.2024 23.30.00", "clock 29.02.2024 00.30.00",
                                                       "clock 01.03.2024 23.00.30"}));
  // The printed form stops at whole seconds, so the half second is checked here in ticks, ten
  // million to the second.
  EXPECT_EQ(platform::Clock::now().tick, 5000000);
  ASSERT_EQ(run("clock-device\n"), "");
  EXPECT_FALSE(platform::Clock::is_set());
}

TEST_F(ClockCommands, WordsThatDoNotReadAreRefusedAndLeaveTheClock) {
  const char* bad[] = {
      "clock-set 28.02.2024",
      "clock-set \"31.02.2024 00.00.00\"",
      "clock-set \"2024-02-28 23:30:00\"",
      "clock-advance 1w",
      "clock-advance h",
      "clock-advance nan",
      "clock-advance 1e30d",
      "clock-advance",
      "clock-set",
  };
  // Starts from a known value, so that a refused line which still moved the clock would show.
  platform::Clock::set(12345);
  for (const char* line : bad) {
    EXPECT_NE(run(std::string(line) + "\n"), "") << line;
    EXPECT_EQ(platform::Clock::ticks(), 12345u) << line;
  }
}

TEST(ClockOption, TheCommandLineSetsAStandingClock) {
  const auto r = app::parse_options({"--clock", "05.03.2024 18.07.42"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.clock, platform::to_ticks({2024, 3, 5, 18, 7, 42, 0}));
  // A date without a time is refused, and so is the option without a value.
  EXPECT_NE(app::parse_options({"--clock", "05.03.2024"}).error, "");
  EXPECT_NE(app::parse_options({"--clock"}).error, "");
}

}  // namespace
