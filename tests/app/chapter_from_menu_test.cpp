// A career chapter played from the menu by the autopilot, headless, through the real program:
// the chapter screen, the car picker and the start, the chapter scene decided, the result panel
// and the way back with the next chapter reached.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "foundation/saved_keys.hpp"
#include "foundation/secure_store.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "support/test_engine.hpp"

namespace {

namespace keys = foundation::keys;

// Reads the output to its end before closing the pipe, so the program cannot block on a full one.
// The exit code goes to `status`, leaving the caller to judge it with the output at hand.
std::string run_program(const std::string& args, int& status) {
  // The program is looked for one directory above the one holding this test binary, whatever the
  // working directory.
  const std::string exe =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "taxishift").string();
  FILE* p = popen((exe + " " + args + " 2>/dev/null").c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  status = WEXITSTATUS(pclose(p));
  return out;
}

// Takes the first print of the key only, and its whole part if it is a fraction. A key that was
// not printed gives -1, which none of the expected values equals.
int printed(const std::string& out, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(out, m, std::regex("\"" + key + "\" = (-?[0-9]+)"))) return -1;
  return std::stoi(m[1]);
}

// The script prints the statistics twice, at the result panel and again in the garage, so that the
// two can be compared. The saved customer count is read directly from the data directory once the
// program has ended.
TEST(ChapterFromTheMenu, TheAutopilotDeliversAThreeCustomerChapterAndTheCareerMovesOn) {
  testing_support::TempDir dir;
  const std::string script = dir.file("chapter.txt");
  // The career has reached the first chapter of the second page: three customers.
  std::ofstream(script) << "pref-set plain int SteerMode 2\n"
                           "pref-set plain int IlkGirisintro 1\n"  // a returning driver: no start panel
                           "pref-set plain int ChChanc 7\n"
                           "pref-set plain int ChChance 1\n"
                           "scene Garage\n"
                           "seconds 2\n"
                           "tap DailyBonus_Ok\n"  // the first start's bonus
                           "tap ChaptersButton\n"
                           "seconds 1\n"
                           "tap Page2_Standart_Card\n"
                           "tap CarsEL0\n"
                           "tap StartPanel_Enter\n"
                           "realtime 4\n"
                           "expect-scene PlayScenesMission\n"
                           "expect-text StandartPanelCheckText 3\n"
                           "realtime 900\n"
                           "expect-active FinialPanel 1\n"
                           "expect-active Complete 1\n"
                           "expect-timescale 0\n"
                           "print-pref plain int PlayerMusteriSayi\n"
                           "print-pref secure float TotalDrivingDis\n"
                           "print-pref secure int TotalPlayTime\n"
                           "tap Chapter_MainMenu\n"
                           "frames 5\n"
                           "expect-scene Garage\n"
                           "print-pref plain int ChChanc\n"
                           "print-pref secure int Benzin\n"
                           "print-pref secure float TotalDrivingDis\n"
                           "print-pref secure int TotalPlayTime\n";
  int status = 0;
  // The temporary stream above closes at the end of its statement, so the whole script is on disk
  // before the program opens it.
  const std::string out =
      run_program("--headless --autopilot --seed 7 --data-dir " + dir.path() + " --script " + script, status);
  // A failed run may have stopped before some prints, so the checks below would only add noise.
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(printed(out, "PlayerMusteriSayi"), 3) << "decided at the third delivery";
  // The script set 7 before the play, so 8 is one step on.
  EXPECT_EQ(printed(out, "ChChanc"), 8) << "the next chapter";
  EXPECT_EQ(printed(out, "Benzin"), 9) << "one fuel unit for the start";

  // The play's statistics went in once, at the result: leaving for the menu added nothing.
  const auto values = [&out](const std::string& key) {
    // Collects every print of a key in script order, where `printed` would see just the first. The
    // values stay text, so that later comparisons are exact.
    std::vector<std::string> found;
    const std::regex line("\"" + key + "\" = ([-0-9.]+)");
    // The iterator keeps a pointer to the regex, which is why `line` is a named variable that
    // outlives the loop.
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
      found.push_back((*it)[1]);
    }
    return found;
  };
  const std::vector<std::string> time = values("TotalPlayTime");
  const std::vector<std::string> distance = values("TotalDrivingDis");
  // Both sizes must hold before the elements are indexed: [0] is the result panel, [1] the garage.
  ASSERT_EQ(time.size(), 2u) << out;
  ASSERT_EQ(distance.size(), 2u) << out;
  // Without this, two zeros would pass the equality below without any play time having been saved.
  EXPECT_GT(std::stoi(time[0]), 0);
  EXPECT_EQ(time[1], time[0]);
  EXPECT_GT(std::stod(distance[0]), 0);
  EXPECT_EQ(distance[1], distance[0]);

  // The program has exited by now, so this reads what it left in the data directory, not its state
  // in memory.
  platform::Prefs::open(dir.path());
  foundation::SecureStore::Init();
  EXPECT_EQ(platform::SecurePrefs::GetInt(keys::TotalCustomer), 3) << "one for each delivery, none at the end";
  platform::Prefs::close();
}

}  // namespace
