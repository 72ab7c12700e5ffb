// The advert bridge: the request moments, the periodic request on game time, the host's
// callback reviving a second chance, and a bridge that stays the only one.
#include "host/ad.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/second_chance.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/host/recording_host.hpp"
#include "support/test_engine.hpp"

using namespace platform;

namespace {

// Records which way the second chance was granted, Resume or Cash, without a real mission behind
// it.
class Panel : public foundation::SecondChance {
 public:
  void Resume() override { calls.push_back("Resume"); }
  void Cash() override { calls.push_back("Cash"); }
  std::vector<std::string> calls;
};

// Fails on each call, to show that an exception from the host does not reach the game.
class ThrowingHost : public HostBridge {
 public:
  bool call(std::string_view) override { throw std::runtime_error("no such method"); }
};

class AdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::set_stderr_enabled(false);
    HostBridge::set_current(&host);
    engine.register_scene("One", 0, [](Scene&) { create_object(host::AD::kObjectName).add_component<host::AD>(); });
    engine.register_scene("Two", 1, [](Scene&) { create_object("Other"); });
    ASSERT_TRUE(engine.load_scene_now("One"));
    engine.run_frame(1.0f / 60.0f);
  }
  void TearDown() override {
    // The host and the panel belong to a single test, so both shared pointers are cleared before
    // the next one runs.
    HostBridge::set_current(nullptr);
    foundation::SecondChance::set_instance(nullptr);
    Log::set_stderr_enabled(true);
  }
  host::AD& ad() {
    host::AD* a = host::AD::Instance();
    if (!a) throw std::runtime_error("no AD");
    return *a;
  }

  RecordingHost host;
  Engine engine;
};

TEST_F(AdTest, EachRequestCallsItsHostMethod) {
  ad().StartAD();
  ad().ButtonClickAD();
  ad().PauseAD();
  ad().WinLoseAD();
  ad().VideoAD("offer");
  ad().VideoAD2();
  std::vector<std::string> methods;
  // Compares the whole list, so a wrong order or an additional request fails as well as a missing
  // one.
  for (const HostRequest& r : host.requests()) methods.push_back(r.method);
  EXPECT_EQ(methods, (std::vector<std::string>{"ShowStartAD", "ButtonClickAD", "ShowPauseAD", "ShowWinLoseAD",
                                               "ShowVideoAD", "ShowVideoAD2"}));
  EXPECT_TRUE(ad().isPlaying);
}

TEST_F(AdTest, ThePeriodicRequestComesEveryThirtySecondsOfGameTimeAndWaitsWhileFrozen) {
  // Longer than the 30 s interval, so a timer already running before StartAD would have sent a
  // request by now.
  testing_support::run_seconds(engine, 40);
  EXPECT_EQ(host.count("Show30AD"), 0) << "nothing before the start button";
  ad().StartAD();
  const double started = engine.time();
  // Checks both sides of the interval: nothing at 29.9 s, one request by 30.1 s. The tolerance of
  // 0.05 s below is three frames of 1/60 s.
  testing_support::run_seconds(engine, 29.9);
  EXPECT_EQ(host.count("Show30AD"), 0);
  testing_support::run_seconds(engine, 0.2);
  ASSERT_EQ(host.count("Show30AD"), 1);
  EXPECT_NEAR(host.requests().back().game_time - started, 30, 0.05);

  engine.set_time_scale(0);
  for (int i = 0; i < 3000; ++i) engine.run_frame(1.0f / 60.0f);  // 50 s of real time, frozen
  EXPECT_EQ(host.count("Show30AD"), 1);
  engine.set_time_scale(1);
  // Adds one interval of game time after the freeze. Had the 50 frozen seconds counted, the second
  // request would have come before time ran again.
  testing_support::run_seconds(engine, 30.1);
  EXPECT_EQ(host.count("Show30AD"), 2);
}

TEST_F(AdTest, TheHostsCallbackRevivesTheSecondChanceAndNothingWithoutOne) {
  // The return value says whether the message was delivered to a known handler, not whether
  // anything was revived.
  EXPECT_TRUE(HostBridge::send_message("AD", "CallBack2")) << "without a failed mission the callback changes nothing";
  Panel panel;
  foundation::SecondChance::set_instance(&panel);
  EXPECT_TRUE(HostBridge::send_message("AD", "CallBack2"));
  EXPECT_EQ(panel.calls, std::vector<std::string>{"Resume"});
  EXPECT_FALSE(HostBridge::send_message("AD", "CallBack3")) << "a message the bridge does not know";
  // The plain video first pays for the second chance with cash, when no offer is named.
  ad().VideoAD("");
  // A named offer goes straight to the host, so Cash is recorded once, from the empty name, while
  // both calls reach the host.
  ad().VideoAD("offer");
  EXPECT_EQ(panel.calls, (std::vector<std::string>{"Resume", "Cash"}));
  EXPECT_EQ(host.count("ShowVideoAD"), 2);
}

TEST_F(AdTest, WithoutAHostOrWithAFailingOnePlayGoesOn) {
  HostBridge::set_current(nullptr);
  ad().StartAD();
  EXPECT_TRUE(ad().isPlaying);
  ThrowingHost failing;
  HostBridge::set_current(&failing);
  ad().ButtonClickAD();
  // Runs past 30 s after StartAD, so the timed request also meets the throwing host, not only the
  // direct call above.
  testing_support::run_seconds(engine, 31);
  SUCCEED();
}

TEST_F(AdTest, TheBridgeIsKeptAcrossLoadsAndALaterCopyRemovesItself) {
  host::AD* first = &ad();
  first->StartAD();
  // Scene Two has no bridge of its own, so finding the same instance after the load shows that the
  // first one survived.
  ASSERT_TRUE(engine.load_scene(1));
  engine.run_frame(1.0f / 60.0f);
  EXPECT_EQ(host::AD::Instance(), first);
  ASSERT_TRUE(engine.load_scene(0));  // the start scene again, with its own bridge
  engine.run_frame(1.0f / 60.0f);
  engine.run_frame(1.0f / 60.0f);
  EXPECT_EQ(host::AD::Instance(), first);
  int bridges = 0;
  // Counts components over all objects, because Instance would return the first bridge even if a
  // second were still in the scene.
  for (GameObject* o : engine.all_objects()) bridges += o->get_component<host::AD>() ? 1 : 0;
  EXPECT_EQ(bridges, 1);
  EXPECT_TRUE(first->isPlaying);
}

// Uses no fixture, so no scene has created a bridge. The lookup must return null and log a single
// line instead of throwing.
TEST(AdWithoutInstance, ReadingTheMissingBridgeLogsAndYieldsNone) {
  Log::set_stderr_enabled(false);
  Log::begin_capture();
  EXPECT_EQ(host::AD::Instance(), nullptr);
  std::vector<std::string> lines = Log::end_capture();
  Log::set_stderr_enabled(true);
  EXPECT_EQ(lines, std::vector<std::string>{"对象为空  'AD' "});
}

}  // namespace
