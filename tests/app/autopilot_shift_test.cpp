// A whole shift played by the autopilot, headless, through the real program.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "foundation/saved_keys.hpp"
#include "foundation/secure_store.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "support/test_engine.hpp"

namespace {

std::string run_program(const std::string& args) {
  std::string exe =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "taxishift").string();
  FILE* p = popen((exe + " " + args + " 2>/dev/null").c_str(), "r");
  std::string out;
  std::array<char, 4096> buf{};
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  EXPECT_EQ(WEXITSTATUS(pclose(p)), 0);
  return out;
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
  ASSERT_EQ(fares.size(), static_cast<std::size_t>(customers)) << json;
  long whole_dollars = 0;
  for (double f : fares) whole_dollars += static_cast<long>(f);  // each fare is paid truncated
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

}  // namespace
