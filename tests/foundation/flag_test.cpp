/*
 * Checks that a component shows the one flag object matching the language in the locale
 * environment variables, and shows none for other languages. Each test sets the variables through
 * a guard object, creates the flags, runs a single frame and reads which objects are active.
 */
#include "foundation/flag.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/engine.hpp"

namespace {

using foundation::Flag;
using platform::Engine;
using platform::GameObject;

// Sets the three locale variables for one test and restores them afterwards.
class LocaleEnv {
 public:
  // A null argument removes the variable, which differs from setting it to an empty string.
  LocaleEnv(const char* lc_all, const char* lc_messages, const char* lang) {
    for (int i = 0; i < 3; ++i) {
      const char* old = std::getenv(kNames[i]);
      // Copied into a string because the pointer from getenv may become invalid once the variable
      // is changed. had_ records whether it existed, so the destructor can unset it again.
      saved_[i] = old ? old : "";
      had_[i] = old != nullptr;
    }
    set("LC_ALL", lc_all);
    set("LC_MESSAGES", lc_messages);
    set("LANG", lang);
  }
  ~LocaleEnv() {
    for (int i = 0; i < 3; ++i) set(kNames[i], had_[i] ? saved_[i].c_str() : nullptr);
  }
  // A copy would restore the variables a second time from its own destructor.
  LocaleEnv(const LocaleEnv&) = delete;
  LocaleEnv& operator=(const LocaleEnv&) = delete;

 private:
  static void set(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string saved_[3];
  bool had_[3] = {};
};

struct LocaleCase {
  const char* lc_all;
  const char* lc_messages;
  const char* lang;
  const char* shown;  // name of the one flag shown, or "" for none
};

class FlagTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(FlagTest, ShowsExactlyTheFlagOfTheDeviceLanguage) {
  const LocaleCase& c = GetParam();
  // Declared before the engine, so the locale is in place before the component runs and is
  // restored only after the engine is gone.
  LocaleEnv env(c.lc_all, c.lc_messages, c.lang);
  Engine engine;
  GameObject& holder = engine.create_object("Flag");
  Flag& flag = holder.add_component<Flag>();
  // Pointers to members, in the same order as names below; the two arrays are matched by index and
  // must be changed together.
  platform::Ref<GameObject> Flag::*fields[] = {&Flag::Brazil,  &Flag::Germany,   &Flag::Turkey,    &Flag::United_States,
                                               &Flag::Russian, &Flag::Ukrainian, &Flag::Belarusian};
  const char* names[] = {"Brazil", "Germany", "Turkey", "United_States", "Russian", "Ukrainian", "Belarusian"};
  for (int i = 0; i < 7; ++i) {
    GameObject& o = engine.create_object(names[i]);
    o.set_active(false);
    flag.*fields[i] = &o;
  }
  engine.run_frame(0.016f);
  for (int i = 0; i < 7; ++i) {
    // For an empty expected name no comparison matches, so all seven flags must stay hidden.
    EXPECT_EQ(engine.find(names[i])->active_self(), std::string(names[i]) == c.shown) << names[i];
  }
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG. In the last row the "C" in LC_ALL hides the
// German LANG, so no flag appears.
INSTANTIATE_TEST_SUITE_P(Locales, FlagTest,
                         ::testing::Values(LocaleCase{nullptr, nullptr, "de_DE.UTF-8", "Germany"},
                                           LocaleCase{nullptr, nullptr, "pt_BR.UTF-8", "Brazil"},
                                           LocaleCase{nullptr, nullptr, "be_BY.UTF-8", "Belarusian"},
                                           LocaleCase{nullptr, nullptr, "uk_UA", "Ukrainian"},
                                           LocaleCase{nullptr, nullptr, "en_US.UTF-8", "United_States"},
                                           LocaleCase{"tr_TR.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "Turkey"},
                                           LocaleCase{nullptr, "ru_RU.UTF-8", "en_US.UTF-8", "Russian"},
                                           LocaleCase{nullptr, nullptr, "fr_FR.UTF-8", ""},
                                           LocaleCase{"C", nullptr, "de_DE.UTF-8", ""}));

// The German flag starts active under a French locale and must stay so: the component may switch a
// flag on but not off. The other six references are left empty.
TEST(FlagTest, NeverHidesAFlagTheSceneShows) {
  LocaleEnv env(nullptr, nullptr, "fr_FR.UTF-8");
  Engine engine;
  Flag& flag = engine.create_object("Flag").add_component<Flag>();
  GameObject& germany = engine.create_object("Germany");
  flag.Germany = &germany;
  engine.run_frame(0.016f);
  EXPECT_TRUE(germany.active_self());
}

}  // namespace
