// The desktop host: it records each request with its game time, shows a break card for the
// video adverts on real time, and answers the second-chance video when the card ends.
#include "platform/host/desktop_host.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/text.hpp"

using namespace platform;

namespace {

class Receiver : public Component, public HostMessageReceiver {
 public:
  bool on_host_message(std::string_view m) override {
    // Keeps a copy, since the view need not outlive the call.
    messages.emplace_back(m);
    return true;
  }
  std::vector<std::string> messages;
};

class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::set_stderr_enabled(false);
    engine.register_scene("S", 0, [](Scene&) { create_object("Bridge").add_component<Receiver>(); });
    // The engine owns the host, so the pointer is good as long as the engine. ShowVideoAD2 is set
    // to answer Bridge with CallBack2, while ShowVideoAD is expected to answer nobody.
    host = &engine.add_subsystem(std::make_unique<DesktopHost>(
        engine, std::vector<HostBreak>{{"ShowVideoAD2", "Bridge", "CallBack2"}, {"ShowVideoAD", "", ""}}));
    ASSERT_TRUE(engine.load_scene_now("S"));
    engine.run_frame(1.0f / 60.0f);
  }
  void TearDown() override { Log::set_stderr_enabled(true); }
  // Dereferences both lookups unchecked, so Bridge has to be in the loaded scene.
  Receiver& receiver() { return *engine.find("Bridge")->get_component<Receiver>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.run_frame(1.0f / 60.0f);
  }

  Engine engine;
  DesktopHost* host = nullptr;
};

TEST_F(DesktopHostTest, TheSecondChanceVideoShowsACountdownThenCallsBackEvenWhileFrozen) {
  engine.set_time_scale(0);  // the second-chance panel froze the game
  host->call("ShowVideoAD2");
  host->call("ShowVideoAD2");  // asked again while the card runs: one card, one answer
  frames(1);
  GameObject* card = engine.find("HostBreakCard");
  ASSERT_NE(card, nullptr);
  Text* countdown = engine.find("HostBreakCard/Countdown")->get_component<Text>();
  ASSERT_NE(countdown, nullptr);
  EXPECT_NE(countdown->text.find("3"), std::string::npos) << countdown->text;
  // 61 frames are just over 1 s of real time, so the card has gone from 3 to 2 although game time
  // stands still.
  frames(60);
  EXPECT_NE(countdown->text.find("2"), std::string::npos) << countdown->text;
  EXPECT_TRUE(receiver().messages.empty());
  // 186 frames make 3.1 s, past the end of the countdown from 3, and the two requests have brought
  // a single answer.
  frames(125);
  EXPECT_EQ(receiver().messages, std::vector<std::string>{"CallBack2"});
  EXPECT_FALSE(host->showing_break());
  frames(1);
  EXPECT_EQ(engine.find("HostBreakCard"), nullptr);
  // Both requests are recorded although the second one opened no card.
  EXPECT_EQ(host->count("ShowVideoAD2"), 2);
}

TEST_F(DesktopHostTest, ThePlainVideoShowsTheCardAndAnswersNothing) {
  host->call("ShowVideoAD");
  frames(1);
  EXPECT_NE(engine.find("HostBreakCard"), nullptr);
  // 201 frames are about 3.35 s, enough for the card to run out and be removed.
  frames(200);
  EXPECT_TRUE(receiver().messages.empty());
  EXPECT_EQ(engine.find("HostBreakCard"), nullptr);
}

TEST_F(DesktopHostTest, EveryRequestIsRecordedWithItsGameTime) {
  // With the frame already run in SetUp this makes 60 frames, or 1.0 s of game time.
  frames(59);
  host->call("ButtonClickAD");
  host->call("ButtonClickAD");
  host->call("Show30AD");
  ASSERT_EQ(host->requests().size(), 3u);
  EXPECT_NEAR(host->requests()[0].game_time, 1.0, 1e-6);
  EXPECT_EQ(host->count("ButtonClickAD"), 2);
  EXPECT_EQ(host->count("Show30AD"), 1);
  EXPECT_EQ(host->count("ShowStartAD"), 0);
  EXPECT_EQ(engine.find("HostBreakCard"), nullptr) << "only videos show a card";
}

TEST_F(DesktopHostTest, AMessageToAMissingObjectIsRefused) {
  // The result tells whether an object of that name took the message.
  EXPECT_FALSE(HostBridge::send_message("Nobody", "CallBack2"));
  EXPECT_TRUE(HostBridge::send_message("Bridge", "CallBack2"));
}

}  // namespace
