// Timed chests on the local clock: ready, pressed, counting down, ready again; kept across
// restarts under their own ids; the starter chest; and the countdown's text.
#include "rewards/timed_chest.hpp"

#include "foundation/saved_keys.hpp"
#include "rewards/timed_chest_starter.hpp"
#include "rewards_fixture.hpp"

namespace rewards_test {
namespace {

namespace keys = foundation::keys;
using platform::PlainPrefs;
using rewards::TimedChest;
using rewards::TimedChestStarter;

// Adds a button and a chest to one new object, and the countdown text to a second object named
// after it with "_Timer", which is the name the tests read the text by. The click is wired by hand
// because ChestClick() runs here only through the button's listeners.
template <class Chest = TimedChest>
Chest& chest(const std::string& name, const std::string& id, float ms) {
  platform::GameObject& o = platform::create_object(name);
  platform::Button& b = o.add_component<platform::Button>();
  auto& c = o.add_component<Chest>();
  c.msToWait = ms;
  c.iD = id;
  c.Cash = "+" + id;
  c.chestTimer = &platform::create_object(name + "_Timer").add_component<platform::Text>();
  // The listener keeps a Ref and asks it at press time, so a press after the chest is gone does
  // nothing instead of using a dead pointer.
  platform::Ref<Chest> ref = &c;
  b.on_click.add_listener([ref] {
    if (Chest* p = ref.get()) p->ChestClick();
  });
  return c;
}

class TimedChestTest : public RewardsTest {
 protected:
  void SetUp() override {
    RewardsTest::SetUp();
    build = [] {
      // The odd period covers every part of the text: 3725.4 s is 1 h, 2 min and 5.4 s, shown as
      // 1, 02 and 05.
      chest("ChestA", "A", 3725400);
      chest("ChestB", "B", 10000);
    };
  }
  void press(const std::string& name) {
    get<platform::Button>(name).press();
    frame();
  }
};

TEST_F(TimedChestTest, APressWaitsThePeriodWithACountdownThenTheRewardTextReturns) {
  enter();
  EXPECT_TRUE(pressable("ChestA")) << "no saved time: ready on its first appearance";
  EXPECT_EQ(text("ChestA_Timer"), "+A");

  press("ChestA");
  EXPECT_FALSE(pressable("ChestA"));
  EXPECT_EQ(text("ChestA_Timer"), "1时 02分 05秒 ");
  // This still matches after the frame inside press(), so frames leave the test clock alone; time
  // passes through advance_clock().
  EXPECT_EQ(PlainPrefs::GetString(keys::LastChestSave("A")), std::to_string(platform::Clock::ticks()));
  get<platform::Button>("ChestA").press();
  EXPECT_FALSE(pressable("ChestA")) << "a disabled chest does not click";

  // 3725.4 - 3725.3 leaves 0.1 s, which already reads as zero although the chest is still closed.
  // Another 0.2 s makes it -0.1 and opens it.
  advance_clock(3725.3);
  frame();
  EXPECT_FALSE(pressable("ChestA"));
  EXPECT_EQ(text("ChestA_Timer"), "0时 00分 00秒 ");
  advance_clock(0.2);
  frame();
  EXPECT_TRUE(pressable("ChestA")) << "the frame in which the time left goes below 0";
  EXPECT_EQ(text("ChestA_Timer"), "+A");
  press("ChestA");
  EXPECT_FALSE(pressable("ChestA")) << "and it opens again";
}

TEST_F(TimedChestTest, EachChestKeepsItsOwnPressTimeAcrossRestarts) {
  enter();
  press("ChestB");
  advance_clock(6);
  press("ChestA");
  enter();
  EXPECT_FALSE(pressable("ChestA"));
  EXPECT_FALSE(pressable("ChestB"));
  frame();
  // B was pressed 6 s before A, so 10 - 6 = 4 s are left. After 4.5 s more B is past its period,
  // and A has 3725.4 - 4.5 = 3720.9 s, shown as 1, 02 and 00.
  EXPECT_EQ(text("ChestB_Timer"), "0时 00分 04秒 ");
  advance_clock(4.5);
  frame();
  EXPECT_TRUE(pressable("ChestB"));
  EXPECT_FALSE(pressable("ChestA"));
  EXPECT_EQ(text("ChestA_Timer"), "1时 02分 00秒 ");
}

TEST_F(TimedChestTest, AnUnreadableTimeOrAClockSetBackMakesTheChestReady) {
  for (const char* stored : {"abc", "-5", "12 34", "", "99999999999999999999999"}) {
    PlainPrefs::SetString(keys::LastChestSave("A"), stored);
    enter();
    EXPECT_TRUE(pressable("ChestA")) << stored;
  }
  press("ChestA");
  advance_clock(-60);
  frame();
  EXPECT_TRUE(pressable("ChestA")) << "the elapsed time wraps to a huge one";
}

TEST_F(TimedChestTest, TheStarterChestStartsItsFirstPeriodByItselfOnce) {
  build = [] {
    chest<TimedChestStarter>("Starter1", "S1", 60000);
    chest<TimedChestStarter>("Starter2", "S2", 60000);
  };
  enter();
  frame();
  EXPECT_EQ(PlainPrefs::GetInt(keys::TimedChestStarter), 1);
  for (const char* name : {"Starter1", "Starter2"}) {
    EXPECT_FALSE(pressable(name)) << name;
    EXPECT_EQ(text(std::string(name) + "_Timer"), "0时 01分 00秒 ");
  }
  // 61 s is past the 60 s period. If the flag were not kept, this second visit would start a new
  // period and the button would be closed.
  advance_clock(61);
  enter();
  frame();
  EXPECT_TRUE(pressable("Starter1")) << "the flag is stored: no second automatic period";
  EXPECT_EQ(text("Starter1_Timer"), "+S1");
}

TEST(TimedChestCountdown, HoursMinutesAndSecondsWithTheirMarks) {
  // Fractions are cut, not rounded: 59.99 stays at 59. Hours have no padding and do not wrap at
  // 24, so 360000 s gives 100.
  const std::pair<float, const char*> rows[] = {
      {3725.4f, "1时 02分 05秒 "},   {59.99f, "0时 00分 59秒 "},      {0.4f, "0时 00分 00秒 "},
      {86399.5f, "23时 59分 59秒 "}, {360000.0f, "100时 00分 00秒 "}, {3600.0f, "1时 00分 00秒 "},
  };
  for (const auto& [seconds, label] : rows) EXPECT_EQ(TimedChest::Countdown(seconds), label) << seconds;
}

}  // namespace
}  // namespace rewards_test
