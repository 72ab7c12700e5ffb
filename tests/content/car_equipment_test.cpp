// The car's equipment in the real play scene: the HUD's buttons and their keys reach it, and it
// drives the selected car.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "driving/new_features.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "play_fixture.hpp"

using namespace platform;
using driving::NewFeatures;
using play_test::must;

namespace {

// Loads the play scene for each test and reaches the equipment through its global instance. Tests
// call Play first, after setting any preference the scene has to read while it loads.
class CarEquipmentTest : public play_test::PlaySceneTest {
 protected:
  void Play() {
    // The steering mode is saved before the load so that the scene starts with it. The half second
    // afterwards lets the scene settle before a test acts.
    PlainPrefs::SetInt(foundation::keys::SteerMode, 1);
    load("PlayScenes");
    testing_support::run_seconds(*engine, 0.5);
  }
  NewFeatures& features() { return must(NewFeatures::instance, "NewFeatures"); }
  // Taps a key: down for one frame, then up with two more frames for the effect to arrive. A
  // control that works just while its key is held cannot be checked after this call.
  void key(const std::string& name) {
    engine->input().feed_key(name, true);
    engine->run_frame(1.0f / 60);
    engine->input().feed_key(name, false);
    testing_support::run_frames(*engine, 2);
  }
};

TEST_F(CarEquipmentTest, TheEngineButtonStartsTheSelectedCarByTouch) {
  Play();
  NewFeatures& f = features();
  GameObject& car = must(must(foundation::GameManager::instance, "GameManager").PlayerCar.get(), "player car");
  // Compares addresses: the equipment must drive the very object the game manager calls the player
  // car, not another of the same kind.
  ASSERT_EQ(&f._car->game_object(), &car);
  ASSERT_TRUE(ui_feed_tap(*engine, "TurnCarButton"));
  // The engine state is read two seconds after the tap, which leaves time for the start to finish.
  testing_support::run_seconds(*engine, 2);
  EXPECT_TRUE(f.isCarTurned);
  EXPECT_TRUE(f._car->FrontLights->active_in_hierarchy()) << "the headlights come on with the engine";
}

TEST_F(CarEquipmentTest, ANewPlayerPressingTheGasWithTheEngineOffIsToldHowToStartIt) {
  Play();
  GameObject& line = must(engine->find("EngineStartHint"), "engine start hint");
  Image& glow = must(must(engine->find("TurnCarButton_Glow"), "glow").get_component<Image>(), "glow image");
  EXPECT_FALSE(line.active_self()) << "nothing is said before the gas is pressed";
  // The glow's alpha is read after some more time in the scene, and it is enough that it is above
  // zero. Once the engine runs it must be exactly zero.
  testing_support::run_seconds(*engine, 0.4);
  EXPECT_GT(glow.color.a, 0.0f) << "the engine button glows while the engine is off";

  engine->input().feed_key("W", true);
  // The gas stays down for half a second, since the hint answers to a press with the engine off.
  testing_support::run_seconds(*engine, 0.5);
  EXPECT_TRUE(line.active_self());
  engine->input().feed_key("W", false);
  testing_support::run_seconds(*engine, 1);
  EXPECT_TRUE(line.active_self()) << "the line stays a while after the gas is let go";

  // Starting the engine must remove the line within two frames, even if the time it stays after a
  // gas press has not run out.
  start_engine();
  testing_support::run_frames(*engine, 2);
  EXPECT_FALSE(line.active_self());
  EXPECT_EQ(glow.color.a, 0.0f);
}

// Each equipment key presses its HUD button.
TEST_F(CarEquipmentTest, EveryEquipmentKeyWorksItsControl) {
  Play();
  start_engine();
  NewFeatures& f = features();
  struct Row {
    const char* key;
    std::function<bool(const NewFeatures&)> done;
  };
  // The rows build on each other, so their order matters. X must cancel the left signal that Z
  // switched on, V must cancel the right one from X, and R needs the forward sensor that P
  // selected. L comes first and expects the headlights to go off, because starting the engine lit
  // them.
  const Row rows[] = {
      {"L", [](const NewFeatures& n) { return !n._car->FrontLights->active_self(); }},
      {"Z", [](const NewFeatures& n) { return n.isLeftSignal; }},
      {"X", [](const NewFeatures& n) { return n.isRightSignal && !n.isLeftSignal; }},
      {"V", [](const NewFeatures& n) { return n.isQuadSignal && !n.isRightSignal; }},
      {"B", [](const NewFeatures& n) { return n.isSeatBelt; }},
      {"G", [](const NewFeatures& n) { return n.isGripBrake; }},
      {"K", [](const NewFeatures& n) { return !n.isArcade; }},
      {"P", [](const NewFeatures& n) { return n.isParking && n.parking_isForward; }},
      {"R", [](const NewFeatures& n) { return !n.parking_isForward; }},  // the lever to reverse: the back sensor
  };
  for (const Row& r : rows) {
    key(r.key);
    EXPECT_TRUE(r.done(f)) << r.key;
  }
  // The horn sounds while its key is down, so the press and the release are fed apart here and the
  // source is checked in both states.
  engine->input().feed_key("H", true);
  testing_support::run_frames(*engine, 3);
  EXPECT_TRUE(f.horn_source->is_playing());
  engine->input().feed_key("H", false);
  testing_support::run_frames(*engine, 3);
  EXPECT_FALSE(f.horn_source->is_playing());
  // The four-way signal is still on from the V row, so this also shows that stopping the engine
  // clears it.
  key("E");
  testing_support::run_seconds(*engine, 2);
  EXPECT_FALSE(f.isCarTurned);
  EXPECT_FALSE(f.isQuadSignal);
}

TEST_F(CarEquipmentTest, ASelectedCarTheSceneDoesNotHoldFallsBackToCarZero) {
  // The saved choice has to be in place before the scene loads, as the equipment picks its car
  // from it then.
  SecurePrefs::SetInt(foundation::keys::SelectedCar, 42);
  // Capture starts before the load because the fallback message is written while the scene comes
  // up. Other lines may be logged too, so the check looks for one exact match among them.
  Log::begin_capture();
  Play();
  const std::vector<std::string> lines = Log::end_capture();
  auto& gm = must(foundation::GameManager::instance, "GameManager");
  EXPECT_EQ(&features()._car->game_object(), gm.Vehicles[0].get());
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l == "NewFeatures: selected car 42 is not in this scene; using car 0";
  }));
}

}  // namespace
