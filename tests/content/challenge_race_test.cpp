// The challenge end to end in the real scenes: the stake chosen through the menu's buttons, the
// search, the race in the chapter scene outlasting the taxi's countdown, the result, and the
// play counted once in the statistics on the way back to the menu.
#include <gtest/gtest.h>

#include <string>

#include "career/challenge.hpp"
#include "career/chaptter.hpp"
#include "foundation/freeze.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "platform/ui/text.hpp"
#include "play_fixture.hpp"

using namespace platform;
using play_test::must;
namespace keys = foundation::keys;

namespace {

// Steps the menu and chapter scenes frame by frame and judges them by object visibility, on-screen
// texts and saved values. The saved values carry the chosen race from the menu into the chapter
// scene, so a test either taps its way there or writes the keys itself before loading. Game time
// advances by the frames a test runs, so five minutes of racing pass quickly and the seconds added
// to the statistics can be compared with the seconds run.
class ChallengeRaceTest : public play_test::PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    Log::set_stderr_enabled(false);
    // A driver who has chosen a steering mode and seen the first-play hint.
    PlainPrefs::SetInt(keys::SteerMode, 1);
    PlainPrefs::SetInt(keys::FirstEnter3, 1);
  }
  // The stderr switch is static and outlives the test, so it is turned back on here for later
  // tests. The base class goes first, which keeps messages from its teardown quiet too.
  void TearDown() override {
    PlaySceneTest::TearDown();
    Log::set_stderr_enabled(true);
  }
  void frame(float dt = 1.0f / 30.0f) { engine->run_frame(dt); }
  // A failed ASSERT returns from this helper alone, so the calling test carries on and may report
  // follow-up failures. Two frames pass before the caller looks at the result.
  void tap(const std::string& name) {
    ASSERT_TRUE(ui_feed_tap(*engine, name)) << name << " cannot be tapped";
    frame();
    frame();
  }
  // Gives up after 900 frames, which is 30 s at 1/30 s each. The name is compared again after the
  // loop, so a scene reached on the very last frame still counts.
  bool run_until_scene(const std::string& name, int limit = 900) {
    for (int i = 0; i < limit && engine->active_scene().name() != name; ++i) frame();
    return engine->active_scene().name() == name;
  }
  std::string text(const std::string& name) { return must(object(name).get_component<Text>(), name).text; }
};

TEST_F(ChallengeRaceTest, TheChapterSceneHidesTheRaceUnlessOneWasChosen) {
  PlainPrefs::SetInt(keys::ChalSelect, 0);
  load("PlayScenesMission");
  frame();
  EXPECT_FALSE(object("Challenge").active_self());
  EXPECT_FALSE(object("ChallengeHud").active_self());
  EXPECT_TRUE(object("CountdownFrame").active_self());
}

TEST_F(ChallengeRaceTest, AStakeFromTheMenuRacesFiveMinutesAndComesBackCountedOnce) {
  load("Garage");
  frame();
  SecurePrefs::SetInt(keys::Cash, 2500);
  tap("ChallanceButton");
  tap("ChallanceSelectButton");
  // The stake is taken at this tap, before the search ends: 2500 - 2000 leaves 500.
  tap("Challance2K");
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 500);
  EXPECT_TRUE(object("ChallanceLoading").active_self()) << "the search screen";
  for (int i = 0; i < 150; ++i) frame();
  EXPECT_NE(text("OppNameText"), "? ? ?") << "the rival's name comes 4 s into the search";
  ASSERT_TRUE(run_until_scene("PlayScenesMission"));
  frame();

  EXPECT_TRUE(object("Challenge").active_self());
  EXPECT_FALSE(object("CountdownFrame").active_self()) << "the race's timer takes the countdown's place";
  EXPECT_EQ(text("OppName"), PlainPrefs::GetString(keys::ChallOpName));
  auto& race = must(object("Challenge").get_component<career::challenge>(), "race");
  // Baseline for the count at the end, read once the race scene is already running.
  const int playTime = SecurePrefs::GetInt(keys::TotalPlayTime);

  // Well past the taxi's 145 seconds the race still runs.
  testing_support::run_seconds(*engine, 200, 1.0f / 30.0f);
  EXPECT_FALSE(foundation::Freeze::IsHeld("GameOver"));
  EXPECT_FLOAT_EQ(Time::time_scale(), 1);
  // A 300 s race less the 200 s just run; the tolerance absorbs the earlier frame and step
  // rounding.
  EXPECT_NEAR(race.GameTimer, 100, 1);
  EXPECT_EQ(text("RandomText"), "3");

  // Brings the race to 200 + 101.5 = 301.5 s, just past its end at 300 s.
  testing_support::run_seconds(*engine, 101.5, 1.0f / 30.0f);
  EXPECT_TRUE(must(race.FinisPanel.get(), "FinisPanel").active_self());
  EXPECT_EQ(must(race.FinisText.get(), "FinisText").text, "失败!") << "no customer against the rival's four";
  EXPECT_EQ(text("GameTimerText"), "时间结束");
  ASSERT_TRUE(run_until_scene("Garage", 200));
  const int counted = SecurePrefs::GetInt(keys::TotalPlayTime) - playTime;
  // The race's 301.5 s plus the short stay on the result before the menu returns. Counting the
  // race twice would give more than 600.
  EXPECT_GE(counted, 304);
  EXPECT_LE(counted, 306) << "the race's seconds, once";
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 500) << "a loss leaves the player short of the stake";
}

TEST_F(ChallengeRaceTest, AWonRaceChapterAdvancesTheCareerOnce) {
  // These keys take the place of the menu's taps, so they must be written before the scene loads.
  PlainPrefs::SetInt(keys::ChalSelect, 1);
  PlainPrefs::SetInt(keys::Chapter, 7);
  PlainPrefs::SetInt(keys::ChChanc, 3);
  PlainPrefs::SetInt(keys::ChChance, 1);
  // The 50K stake's third script runs no rival: the player wins with no customer.
  PlainPrefs::SetInt(keys::ChallnceFormat, 3);
  PlainPrefs::SetInt(keys::WinScoreSave, 2);
  load("PlayScenesMission");
  frame();
  testing_support::run_seconds(*engine, 301.5, 1.0f / 30.0f);
  EXPECT_TRUE(object("PlayerWinner").active_self());
  frame();
  EXPECT_EQ(PlainPrefs::GetInt(keys::ChChanc), 4);
  EXPECT_EQ(PlainPrefs::GetInt(keys::ChChance), 2);
  EXPECT_EQ(SecurePrefs::GetInt(keys::Benzin), 10);
  EXPECT_EQ(PlainPrefs::GetInt(keys::Chapter), 0);
  EXPECT_FALSE(object("FinialPanel").active_self()) << "the race is not the tracker's to decide";
  auto& tracker = must(career::Chaptter::instance, "chapter tracker");
  EXPECT_FALSE(tracker.Tracking());
  // The win has already moved the career from 3 to 4; a 5 after this call would mean one race
  // advanced it twice.
  tracker.VideoAds();
  EXPECT_EQ(PlainPrefs::GetInt(keys::ChChanc), 4) << "the play has advanced the career already";
}

}  // namespace
