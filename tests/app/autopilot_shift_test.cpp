// A whole shift played by the autopilot, headless, through the real program.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "foundation/saved_keys.hpp"
#include "foundation/secure_store.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "support/test_engine.hpp"

namespace {

FILE* start_program(const std::string& args) {
  std::string exe =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "taxishift").string();
  return popen((exe + " " + args + " 2>/dev/null").c_str(), "r");
}

std::string finish_program(FILE* p) {
  std::string out;
  std::array<char, 4096> buf{};
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  EXPECT_EQ(WEXITSTATUS(pclose(p)), 0);
  return out;
}

std::string run_program(const std::string& args) { return finish_program(start_program(args)); }

std::string shift_args(int seed, int seconds, const std::string& dir) {
  return "--headless --scene PlayScenes --autopilot --seconds " + std::to_string(seconds) + " --seed " +
         std::to_string(seed) + " --report json --data-dir " + dir;
}

double number_field(const std::string& json, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(json, m, std::regex("\"" + key + "\": (-?[0-9.]+)"))) return -1;
  return std::stod(m[1]);
}

std::vector<double> fares_of(const std::string& json) {
  std::smatch m;
  std::vector<double> out;
  if (!std::regex_search(json, m, std::regex("\"fares\": \\[([^\\]]*)\\]"))) return out;
  std::string list = m[1];
  std::regex num("[0-9.]+");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), num); it != std::sregex_iterator(); ++it) {
    out.push_back(std::stod(it->str()));
  }
  return out;
}

TEST(AutopilotShift, DeliversCustomersAndSavesTheShift) {
  testing_support::TempDir dir;
  std::string json = run_program(
      "--headless --scene PlayScenes --autopilot --seconds 600 --seed 7 --report json "
      "--data-dir " +
      dir.path());
  int customers = static_cast<int>(number_field(json, "customers"));
  std::vector<double> fares = fares_of(json);
  EXPECT_GE(customers, 3) << json;
  EXPECT_EQ(number_field(json, "autopilot_stuck"), 0) << json;
  EXPECT_GE(number_field(json, "autopilot_signals"), customers) << "each ride turns a corner or more: " << json;
  ASSERT_EQ(fares.size(), static_cast<std::size_t>(customers)) << json;
  long whole_dollars = 0;
  for (double f : fares) whole_dollars += static_cast<long>(f);  // each fare is paid truncated
  // The tank runs low on a shift this long: the fill-ups are paid from the fares.
  EXPECT_GT(number_field(json, "autopilot_fuel_paid"), 0) << json;
  whole_dollars -= static_cast<long>(number_field(json, "autopilot_fuel_paid"));
  // A fare is paid a notice step after its drop-off: one made in the run's last moments is a
  // customer served whose cash is still to come when the run stops.
  if (static_cast<long>(number_field(json, "cash")) != whole_dollars && !fares.empty()) {
    whole_dollars -= static_cast<long>(fares.back());
  }
  EXPECT_EQ(static_cast<long>(number_field(json, "cash")), whole_dollars) << json;

  platform::Prefs::open(dir.path());
  foundation::SecureStore::Init();
  EXPECT_EQ(platform::SecurePrefs::GetInt(foundation::keys::Cash), whole_dollars);
  // The shift's statistics are saved at game over: the whole run, or its end at the time limit.
  EXPECT_EQ(platform::SecurePrefs::GetInt(foundation::keys::TotalCustomer), customers) << "each delivery counted once";
  EXPECT_GT(platform::SecurePrefs::GetFloat(foundation::keys::TotalDrivingDis), 0.0f);
  EXPECT_GT(platform::SecurePrefs::GetInt(foundation::keys::TotalPlayTime), 0);
  platform::Prefs::close();
}

// However the city deals its customers, the autopilot keeps delivering: over twenty long shifts
// it never drives 90 s without a pick-up or a delivery, and no shift ends before its time.
TEST(AutopilotShift, TwentyLongShiftsNeverStall) {
  constexpr int kSeeds = 20;
  std::vector<std::unique_ptr<testing_support::TempDir>> dirs;
  std::vector<FILE*> runs;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    dirs.push_back(std::make_unique<testing_support::TempDir>());
    runs.push_back(start_program(shift_args(seed, 1200, dirs.back()->path())));
  }
  for (int seed = 1; seed <= kSeeds; ++seed) {
    std::string json = finish_program(runs[static_cast<std::size_t>(seed - 1)]);
    EXPECT_EQ(number_field(json, "autopilot_stuck"), 0) << "seed " << seed << ": " << json;
    EXPECT_NEAR(number_field(json, "game_seconds"), 1200, 1) << "seed " << seed << ": " << json;
  }
}

// The next shift starts where the last drop-off began, often with the customer behind the car.
// In traffic, with its lights and crossings, this one makes four deliveries and a long fifth ride.
TEST(AutopilotShift, AShiftRestartedAtTheSavedDropOffPlaceGoesOnDelivering) {
  testing_support::TempDir dir;
  run_program(shift_args(7, 300, dir.path()));
  std::string json = run_program(shift_args(8, 600, dir.path()));
  EXPECT_EQ(number_field(json, "autopilot_stuck"), 0) << json;
  EXPECT_GE(number_field(json, "customers"), 4) << json;
}

}  // namespace
