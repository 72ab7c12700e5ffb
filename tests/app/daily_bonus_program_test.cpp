// The daily bonus over a week of runs of the program: each run's script sets the local clock to
// the next morning before the menu's first frame and checks what that morning paid.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/test_engine.hpp"

namespace {

std::string program_path() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "taxishift").string();
}

// The exit status of a headless menu run of `script`, with its output after a failure.
int run_menu(const testing_support::TempDir& dir, const std::string& script, std::string* out) {
  const std::string path = dir.file("morning.script");
  std::ofstream(path) << script;
  const std::string cmd =
      program_path() + " --headless --scene Garage --data-dir " + dir.file("data") + " --script " + path + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  char chunk[4096];
  while (std::size_t n = std::fread(chunk, 1, sizeof chunk, p)) out->append(chunk, n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DailyBonusProgram, SevenFollowingMorningsPayTheRowAndAMissedDayStartsItAgain) {
  testing_support::TempDir dir;
  struct Morning {
    const char* clock;
    int day;
    int cash;
    bool paid = true;
  };
  const Morning mornings[] = {
      {"04.03.2024 09.00.00", 1, 200},         {"05.03.2024 09.00.00", 2, 500},  {"06.03.2024 09.30.00", 3, 900},
      {"07.03.2024 09.30.00", 4, 1400},        {"08.03.2024 10.00.00", 5, 2000}, {"09.03.2024 10.00.00", 6, 2700},
      {"10.03.2024 10.00.00", 7, 3500},        {"11.03.2024 10.00.00", 1, 3700},  // the row starts again
      {"12.03.2024 08.00.00", 1, 3700, false},                                    // too early: nothing
      {"14.03.2024 11.00.00", 1, 3900},                                           // a missed day
  };
  for (const Morning& m : mornings) {
    std::string script = std::string("clock-set \"") + m.clock + "\"\nframes 3\n" +
                         "pref-expect secure int dailyDateDayIndex " + std::to_string(m.day) + "\n" +
                         "pref-expect secure int Cash " + std::to_string(m.cash) + "\n" +
                         (m.paid ? "expect-active Day" + std::to_string(m.day) + "_Tick 1\n"
                                 : std::string("expect-active DailyBonusObject 0\n"));
    std::string out;
    EXPECT_EQ(run_menu(dir, script, &out), 0) << m.clock << "\n" << out;
  }
}

}  // namespace
