/*
 * Runs small reward scenes through a real engine while holding still whatever would differ between
 * runs. SetUp() opens the stores, sets the clock and the random seed, and registers a "Garage"
 * scene that calls `build`. A derived fixture assigns `build` after calling the base SetUp(), and
 * each enter() then runs it. Tests reach the resulting objects by name, while stored values carry
 * over from one entry to the next. TearDown() puts back the process-wide settings.
 */
#pragma once
// A small menu scene per test, rebuilt by each entry, on real stores in a temporary folder, with
// the local clock standing at a known moment and outside pages caught instead of opened.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/secure_store.hpp"
#include "platform/clock/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/net/link_opener.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "support/test_engine.hpp"

namespace rewards_test {

// The daily bonus rows store this same moment as text, so the two must change together.
inline constexpr platform::LocalTime kStart{2024, 3, 5, 18, 7, 42, 0};

class RewardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::set_stderr_enabled(false);
    ASSERT_TRUE(platform::Prefs::open(dir.path()));
    ASSERT_TRUE(foundation::SecureStore::Init());
    platform::Clock::set(platform::to_ticks(kStart));
    platform::Random::seed(7);
    // The handler captures this fixture, so TearDown() has to replace it before the fixture is
    // destroyed.
    platform::set_link_handler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    // `build` is read when the scene loads, not here, so it may be assigned later. It must be set
    // before enter(), since calling an empty std::function throws.
    engine->register_scene("Garage", 1, [this](platform::Scene&) { build(); });
  }
  void TearDown() override {
    // The engine goes first, while the stores, the clock and the link handler its objects may use
    // are still in place.
    engine.reset();
    platform::set_link_handler({});
    platform::Clock::use_device();
    platform::Prefs::close();
    platform::Log::set_stderr_enabled(true);
  }

  // Builds the scene afresh from `build` and runs its first frame.
  void enter() {
    ASSERT_TRUE(engine->load_scene_now("Garage"));
    frame();
  }
  void frame(float dt = 1.0f / 60.0f) { engine->run_frame(dt); }
  static void advance_clock(double seconds) {
    // Rounds to whole ticks, so a fraction such as 1/3600 of an hour does not lose a tick to
    // truncation. Negative seconds move the clock back.
    platform::Clock::advance(std::llround(seconds * static_cast<double>(platform::kTicksPerSecond)));
  }
  static void wipe_stores() {
    platform::PlainPrefs::DeleteAll();
    platform::SecurePrefs::DeleteAll();
  }

  // Throws with the name, so a misspelt object fails the test at once. Take references again after
  // enter(), which builds new objects.
  platform::GameObject& find(const std::string& name) {
    platform::GameObject* o = engine->find(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  template <class T>
  T& get(const std::string& name) {
    T* c = find(name).get_component<T>();
    if (!c) throw std::runtime_error("no such component on " + name);
    return *c;
  }
  // Reads the object's own flag, whatever the state of its parents.
  bool active(const std::string& name) { return find(name).active_self(); }
  bool pressable(const std::string& name) { return get<platform::Button>(name).interactable; }
  std::string text(const std::string& name) { return get<platform::Text>(name).text; }

  static platform::Text& label(const std::string& name) {
    return platform::create_object(name).add_component<platform::Text>();
  }
  static platform::Button& button(const std::string& name, bool pressable = true) {
    platform::Button& b = platform::create_object(name).add_component<platform::Button>();
    b.interactable = pressable;
    return b;
  }

  // Declared before the engine, so it is destroyed after it.
  testing_support::TempDir dir;
  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
  std::function<void()> build;
  std::vector<std::string> opened;
};

}  // namespace rewards_test
