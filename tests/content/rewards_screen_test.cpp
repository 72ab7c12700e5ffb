// The rewards of the menu scene "Garage" as a player meets them: the daily bonus popup, the
// offers screen's chests and grants through their buttons, and the controls that retire.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/main_menu_manager.hpp"
#include "career/rating_prompt.hpp"
#include "foundation/saved_keys.hpp"
#include "host/network_addresses.hpp"
#include "platform/clock/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/net/link_opener.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "platform/ui/text.hpp"
#include "play_fixture.hpp"
#include "rewards/daily_bonus_system.hpp"
#include "rewards/free_mod_enable.hpp"
#include "rewards/random_purchase.hpp"
#include "support/test_engine.hpp"

using namespace platform;
namespace keys = foundation::keys;

namespace {

// Runs the menu scene with everything from outside held fixed: the clock, the channel address and
// the link handler. These, like the static flags, live beyond a single test, so SetUp sets them
// anew and TearDown puts the outside ones back.
class RewardsScreenTest : public play_test::PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    Log::set_stderr_enabled(false);
    career::MainMenuManager::GameCount = 0;
    career::RatingPrompt::ShownThisRun = true;
    rewards::DailyBonusSystem::isShowed = false;
    // The daily bonus and the chest timers compare saved times with this clock. It moves when a
    // test advances it, so the timer texts can be checked to the second.
    Clock::set(to_ticks({2024, 3, 5, 18, 7, 42, 0}));
    host::NetworkAddresses::current().video_channel = "https://video.example/taxishift";
    // Records the link instead of opening it and reports success. The handler holds a pointer to
    // this fixture, so TearDown must remove it before the fixture is gone.
    set_link_handler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The scene goes first, while the fixed clock and the handler are still in place for whatever
    // runs during its end.
    PlaySceneTest::TearDown();
    set_link_handler({});
    host::NetworkAddresses::current().video_channel.clear();
    Clock::use_device();
    Log::set_stderr_enabled(true);
  }
  void enter() {
    load("Garage");
    frame();
  }
  void frame() { engine->run_frame(1.0f / 60.0f); }
  void tap(const std::string& name) {
    // An ASSERT in a helper leaves the helper alone: the failure is recorded, but the calling test
    // carries on.
    ASSERT_TRUE(ui_feed_tap(*engine, name)) << name << " cannot be tapped";
    // Two frames give the fed tap time to be taken up and to show its effect.
    frame();
    frame();
  }
  std::string text(const std::string& name) {
    return play_test::must(engine->find(name), name).get_component<Text>()->text;
  }
  // Also false when the object itself is on but a parent is hidden, which is what the player sees.
  bool active(const std::string& name) { return play_test::must(engine->find(name), name).active_in_hierarchy(); }
  bool pressable(const std::string& name) {
    return play_test::must(engine->find(name), name).get_component<Button>()->is_interactable();
  }

  std::vector<std::string> opened;
};

TEST_F(RewardsScreenTest, TheDailyBonusPaysIntoTheMenusCashAndTheOkButtonClosesIt) {
  enter();
  EXPECT_TRUE(active("DailyBonusObject"));
  EXPECT_TRUE(active("Day1_Tick"));
  EXPECT_FALSE(active("Day2_Tick"));
  EXPECT_EQ(text("Day7_Price"), "$800");
  EXPECT_EQ(text("CashTextTop"), "$200");
  tap("DailyBonus_Ok");
  EXPECT_FALSE(active("DailyBonusObject"));

  // The notice's first turn names the top driver from the names resource and checks the line.
  auto* notice = play_test::must(engine->find("RandomPurchase"), "notice").get_component<rewards::RandomPurchase>();
  ASSERT_NE(notice, nullptr);
  EXPECT_NE(notice->NetCheck.get(), nullptr);
  EXPECT_EQ(text("User1_Name"), "");
  // The name is still empty on entry and appears while these 12.1 seconds run. The same name must
  // then be in the store.
  testing_support::run_seconds(*engine, 12.1);
  EXPECT_NE(text("User1_Name"), "");
  EXPECT_EQ(PlainPrefs::GetString(keys::ChallOpName), text("User1_Name"));
}

TEST_F(RewardsScreenTest, ChestsAndGrantsPayThroughTheirButtonsOnceAPeriod) {
  // A bonus date a few minutes before the fixture's clock counts as today's, so the popup stays
  // away and does not cover the buttons.
  SecurePrefs::SetString(keys::dailyDate, "05.03.2024 18.00.00");
  SecurePrefs::SetInt(keys::dailyDateDayIndex, 1);
  enter();
  // Set after entering, so that the sums start from a known 1000: the chest brings 1050, and the
  // rating's 1000 makes 2050.
  SecurePrefs::SetInt(keys::Cash, 1000);
  EXPECT_FALSE(active("DailyBonusObject"));
  tap("FreeCashButton");
  EXPECT_TRUE(active("OffersScreen"));
  tap("CollectChest");
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 1050);
  EXPECT_EQ(text("CashTextTop"), "$1050");
  EXPECT_FALSE(pressable("CollectChest"));
  EXPECT_EQ(text("CollectChest_Timer"), "0时 10分 00秒 ");
  // Fed directly, because tap() would fail the test if the locked button does not take it.
  ui_feed_tap(*engine, "CollectChest");
  frame();
  frame();
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 1050) << "a waiting chest pays nothing";
  // The timer showed ten minutes, that is 600 seconds, so 601 passes the end by one.
  Clock::advance(static_cast<std::int64_t>(601 * kTicksPerSecond));
  frame();
  EXPECT_TRUE(pressable("CollectChest"));
  EXPECT_EQ(text("CollectChest_Timer"), "+$50");

  // The video chain opens behind the rate gate.
  tap("RewaredTab");
  EXPECT_FALSE(active("Video1"));
  tap("Rate");
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 2050);
  EXPECT_FALSE(pressable("Rate"));
  EXPECT_TRUE(pressable("Video1"));
  tap("Video1");
  EXPECT_EQ(PlainPrefs::GetInt(keys::NextEnable), 1);
  EXPECT_EQ(PlainPrefs::GetInt(keys::RewardedVideoPack), 1);
  EXPECT_FALSE(pressable("Video1"));
  EXPECT_TRUE(pressable("Video2"));

  // Short of cash for the free mode, then the channel button, used once.
  SecurePrefs::SetInt(keys::Cash, 100);
  tap("ShopTab");
  tap("FreeModBuy");
  // The challenge and chapter screens have notices of the same name: ask the shop for its own.
  const rewards::FreeModEnable& shop = play_test::must(rewards::FreeModEnable::instance, "FreeModEnable");
  EXPECT_TRUE(play_test::must(shop.PulYoxdu.get(), "PulYoxdu").active_in_hierarchy());
  // A refused purchase leaves the mode's flag unset.
  EXPECT_EQ(PlainPrefs::GetInt(keys::FreeModSop), 0);
  tap("FreeModPulYoxdu_Ok");
  tap("OffersClose");
  EXPECT_FALSE(active("OffersScreen"));
  tap("ChannelButton");
  EXPECT_EQ(opened, std::vector<std::string>{"https://video.example/taxishift"});
  EXPECT_FALSE(active("ChannelButton"));
  // Loading the scene again shows that the button's retirement was saved and is not just the state
  // of the old object.
  enter();
  EXPECT_FALSE(active("ChannelButton"));
}

TEST_F(RewardsScreenTest, ASocialGiftIsPaidOnceAndItsButtonLocksAtOnce) {
  PlainPrefs::SetInt(keys::NewSocialFBPage, 1);
  PlainPrefs::SetInt(keys::ClickOtherInt, 1);
  SecurePrefs::SetString(keys::dailyDate, "05.03.2024 18.00.00");
  enter();
  tap("RewardsButton");
  EXPECT_TRUE(pressable("SocialFb"));
  // The second gift stays locked, so the lock belongs to each button and not to the whole panel.
  EXPECT_FALSE(pressable("SocialIntagram"));
  tap("SocialFb");
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 300);
  EXPECT_FALSE(pressable("SocialFb"));
  // Again past tap(), since the button is locked. The balance must stay at 300, the amount after
  // the one payment.
  ui_feed_tap(*engine, "SocialFb");
  frame();
  frame();
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 300);
}

}  // namespace
