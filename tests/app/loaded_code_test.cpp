// Letting go of loaded code loses nothing: the libraries' code runs on afterwards, each time.
#include "app/loaded_code.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(LoadedCode, LibrariesRunOnAfterTheirCodeIsLetGo) {
  for (int round = 0; round < 2; ++round) {
    EXPECT_GT(app::release_loaded_code(), 0);
    // Code of the standard library, of the C library and of this program, all mapped from files.
    std::vector<std::string> words{"taxi", "fare", "meter", "cab"};
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words.front(), "cab");
    EXPECT_EQ(std::to_string(1234.5).substr(0, 6), "1234.5");
  }
}

}  // namespace
