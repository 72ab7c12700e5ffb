// The video chain behind the rate gate: closed until a rate button is pressed, then each video
// unlocks the next; the end of the chain starts it again at the next visit, however often the
// last video was counted.
#include "foundation/saved_keys.hpp"
#include "rewards/click_other.hpp"
#include "rewards/time_enable.hpp"
#include "rewards/timed_chest.hpp"
#include "rewards_fixture.hpp"

namespace rewards_test {
namespace {

namespace keys = foundation::keys;
using platform::PlainPrefs;
using rewards::ClickOther;
using rewards::TimedChest;
using rewards::TimeEnable;

// Builds four videos, the chain that counts them and the gate in front of it. A press on a video
// starts that video's own 60 s chest and moves the chain on by one; a press on either rate button
// goes to the gate, which holds the inactive chain object.
class VideoChainTest : public RewardsTest {
 protected:
  void SetUp() override {
    RewardsTest::SetUp();
    build = [] {
      platform::GameObject& chain_object = platform::create_object("Chain");
      auto& chain = chain_object.add_component<TimeEnable>();
      // The chain must start inactive: its work at the start would otherwise unlock the first
      // video before a rate button was pressed.
      chain_object.set_active(false);
      platform::Ref<TimeEnable> chain_ref = &chain;
      // Pointers to the chain's four fields let the loop below fill Video1 to Video4 by index.
      platform::Ref<platform::GameObject>* videos[] = {&chain.Video1, &chain.Video2, &chain.Video3, &chain.Video4};
      for (int n = 1; n <= 4; ++n) {
        platform::Button& b = button("Video" + std::to_string(n), false);
        auto& c = b.game_object().add_component<TimedChest>();
        c.msToWait = 60000;
        c.iD = "Video" + std::to_string(n);
        c.set_enabled(false);
        platform::Ref<TimedChest> chest_ref = &c;
        b.on_click.add_listener([chest_ref, chain_ref] {
          // One press does both steps: the chest records its time first, then the chain counts the
          // video.
          if (TimedChest* p = chest_ref.get()) p->ChestClick();
          if (TimeEnable* t = chain_ref.get()) t->InterPlus();
        });
        *videos[n - 1] = &b.game_object();
      }
      auto& gate = platform::create_object("Gate").add_component<ClickOther>();
      gate.timeEnabled = &chain_object;
      gate.Rate = &button("Rate");
      gate.Rate2 = &button("Rate2");
      platform::Ref<ClickOther> gate_ref = &gate;
      for (platform::Button* b : {gate.Rate.get(), gate.Rate2.get()}) {
        b->on_click.add_listener([gate_ref] {
          if (ClickOther* g = gate_ref.get()) g->NextClick();
        });
      }
    };
  }
  void press(const std::string& name) {
    get<platform::Button>(name).press();
    frame();
  }
  // "1" for each pressable video, "0" otherwise; "+" for each running chest, "." otherwise.
  std::string chain() {
    // For example "0100 ++.." means that video 2 can be pressed while chests 1 and 2 are running.
    std::string s;
    for (int n = 1; n <= 4; ++n) s += pressable("Video" + std::to_string(n)) ? '1' : '0';
    s += ' ';
    for (int n = 1; n <= 4; ++n) s += get<TimedChest>("Video" + std::to_string(n)).enabled() ? '+' : '.';
    return s;
  }
};

TEST_F(VideoChainTest, TheChainWaitsForTheRateGateThenUnlocksVideoByVideo) {
  enter();
  frame();
  EXPECT_EQ(chain(), "0000 ....") << "without a rate press the videos stay as the scene left them";

  press("Rate2");
  EXPECT_EQ(PlainPrefs::GetInt(keys::ClickOtherInt), 1);
  EXPECT_FALSE(pressable("Rate"));
  EXPECT_FALSE(active("Rate2"));
  // press() has already run one frame, in which the gate opened; the chain gets another before its
  // effect is read.
  frame();
  EXPECT_EQ(chain(), "1000 +...");

  press("Video1");
  EXPECT_EQ(PlainPrefs::GetInt(keys::NextEnable), 1);
  // Video 1 is closed by its own period, and the count of 1 has enabled the button and chest of
  // video 2.
  EXPECT_EQ(chain(), "0100 ++..");
  press("Video2");
  press("Video3");
  EXPECT_EQ(PlainPrefs::GetInt(keys::NextEnable), 3);
  frame();
  EXPECT_EQ(chain(), "0001 ++++") << "the fourth chest enables its own button";
  press("Video4");
  EXPECT_EQ(PlainPrefs::GetInt(keys::NextEnable), 4);
  EXPECT_EQ(chain(), "0000 ++++");

  // Counted again (a double press): the chain stays at its end.
  get<TimeEnable>("Chain").InterPlus();
  get<TimeEnable>("Chain").InterPlus();
  EXPECT_EQ(PlainPrefs::GetInt(keys::NextEnable), 4);
  EXPECT_EQ(get<TimeEnable>("Chain").Deger, 4);

  enter();
  // The clock has not moved since the presses, so the four stored times still hold the buttons
  // closed although the count is back at 0.
  frame();
  EXPECT_EQ(PlainPrefs::GetInt(keys::NextEnable), 0) << "the next visit begins the chain again";
  EXPECT_EQ(chain(), "0000 ++++") << "every chest keeps its own period";
  // 61 s ends all four 60 s periods. The chests then open their own buttons whatever the chain's
  // count is, which is why the result is 1111 and not 1000.
  advance_clock(61);
  frame();
  EXPECT_EQ(chain(), "1111 ++++");
  press("Video1");
  EXPECT_EQ(PlainPrefs::GetInt(keys::NextEnable), 1) << "the chain counts again from its start";
  EXPECT_EQ(chain(), "0111 ++++");
}

TEST_F(VideoChainTest, AStoredPositionUnlocksUpToItAtTheStart) {
  // One saved count and the state it must lead to. Counts 0 to 3 enable the chests up to the next
  // video: a stored 2 gives chests 1 to 3, with video 3 open. The counts 4, 7 and -2 lie outside
  // that range, so all four chests run and the count is stored as 0.
  struct Row {
    int stored;
    int pressed;        // videos 1 to this one were pressed within their period
    const char* chain;  // after the start
    int stored_after;
  };
  const Row rows[] = {
      {0, 0, "1000 +...", 0}, {1, 1, "0100 ++..", 1}, {2, 2, "0010 +++.", 2},
      {3, 3, "0001 ++++", 3},  // made not pressable, then enabled by its ready chest
      {4, 4, "0000 ++++", 0}, {7, 4, "0000 ++++", 0}, {-2, 4, "0000 ++++", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stored);
    // The rows share the stores, so press times left by one row would close videos in the next.
    wipe_stores();
    // The gate counts as already passed, so the chain opens without a press and Rate2 is hidden.
    PlainPrefs::SetInt(keys::ClickOtherInt, 1);
    PlainPrefs::SetInt(keys::NextEnable, r.stored);
    for (int n = 1; n <= r.pressed; ++n) {
      // The saved time is the present, so the whole 60 s is still to run. Without it a chest would
      // be ready and open its button.
      PlainPrefs::SetString(keys::LastChestSave("Video" + std::to_string(n)), std::to_string(platform::Clock::ticks()));
    }
    enter();
    // One frame is not relied on: a chest that the chain enables at its start may need the
    // following frame to act on its button.
    frame();
    frame();
    EXPECT_EQ(chain(), r.chain);
    EXPECT_EQ(PlainPrefs::GetInt(keys::NextEnable), r.stored_after);
    EXPECT_FALSE(active("Rate2"));
  }
}

}  // namespace
}  // namespace rewards_test
