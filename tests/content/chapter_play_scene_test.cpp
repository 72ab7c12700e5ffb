// The chapter scene as the game builds it: the taxi's countdown ends the chapters that do not
// keep their own time, a time trail runs past it to its own end, and the result panel counts
// the play's statistics once however the play is then left.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "career/chapter_button.hpp"
#include "career/chaptter.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "play_fixture.hpp"
#include "taxi/misssion_failed.hpp"
#include "taxi/pedestrian_system.hpp"

namespace {

namespace keys = foundation::keys;
using platform::PlainPrefs;
using platform::SecurePrefs;
using play_test::must;

// Starts a chapter by writing its number and kind flag to the saved values, loads the play scene
// and steps it in fixed frames until the wanted time has passed or the game pauses. Goals are
// saved values too, so each test sets them before the load and thereby decides which ending comes
// first: the taxi's countdown, the chapter's own clock or a delivered customer. The endings are
// then read from the HUD panels, the time scale and the statistics.
class ChapterPlayScene : public play_test::PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    platform::Log::set_stderr_enabled(false);
    PlainPrefs::SetInt(keys::SteerMode, 1);
  }
  void TearDown() override {
    PlaySceneTest::TearDown();
    platform::Log::set_stderr_enabled(true);
  }
  // The chapter number and its kind flag go together, and both must be saved before the load.
  // Goals such as StandartCheckInt are the caller's to set beforehand.
  void play(int chapter, const char* flag) {
    PlainPrefs::SetInt(keys::Chapter, chapter);
    PlainPrefs::SetInt(flag, 1);
    load("PlayScenesMission");
  }
  // Frames of 0.05 s while the game runs, at most `s` seconds of game time.
  void run(double s) {
    // Stopping at time scale 0 leaves the scene as it was when a panel paused it, so callers can
    // pass a generous limit: run(150) is at most 3000 frames. Called while the game is paused, it
    // runs none.
    for (int i = 0; i < static_cast<int>(s / 0.05) && platform::Time::time_scale() > 0; ++i) engine->run_frame(0.05f);
  }
  // An empty reference counts as not shown. Only the object's own switch is read, not whether its
  // parents are active.
  static bool shown(const platform::Ref<platform::GameObject>& o) { return o && o->active_self(); }
  career::ChapterButton& ui() { return must(career::ChapterButton::instance, "chapter HUD"); }
  foundation::MobileButtons& hud() { return must(foundation::MobileButtons::instance, "HUD"); }
};

struct Countdown {
  const char* name;
  int chapter;
  const char* flag;
  bool gameOver;
};
// GoogleTest finds this overload by argument lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const Countdown& c, std::ostream* os) { *os << c.name; }

class TheCountdown : public ChapterPlayScene, public ::testing::WithParamInterface<Countdown> {};

TEST_P(TheCountdown, EndsOnlyAChapterThatDoesNotKeepItsOwnTime) {
  const Countdown& row = GetParam();
  // The goals are set out of reach for a taxi that carries nobody, and the time trail's 400 s lies
  // well beyond the run, so within 150 s the countdown is the one thing that could end a chapter.
  PlainPrefs::SetInt(keys::StandartCheckInt, 3);
  PlainPrefs::SetInt(keys::RedLightCheckInt, 2);
  PlainPrefs::SetInt(keys::XpCheckInt, 900);
  PlainPrefs::SetFloat(keys::TimeTrailCheckInt, 400);
  play(row.chapter, row.flag);
  // Five seconds more than the taxi's 145 s countdown. The time trail row uses up the whole run,
  // as nothing pauses it.
  run(150);
  EXPECT_EQ(shown(hud().GameOver), row.gameOver);
  EXPECT_EQ(platform::Time::time_scale() == 0, row.gameOver);
  EXPECT_FALSE(shown(ui().FinialPanel));
}

INSTANTIATE_TEST_SUITE_P(Chapters, TheCountdown,
                         ::testing::Values(Countdown{"Standart", 1, keys::RcTipeStandart, true},
                                           Countdown{"RedLight", 3, keys::RcTipeRedLight, true},
                                           Countdown{"Xp", 5, keys::RcTipeXp, true},
                                           Countdown{"TimeTrail", 2, keys::RcTipeTimeTrail, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ChapterPlayScene, ATimeTrailPastTheCountdownEndsAtItsOwnTimeWithItsResult) {
  PlainPrefs::SetInt(keys::StandartCheckInt, 2);
  // 160 s lies between the 145 s countdown and the 170 s run below, so a chapter wrongly ended by
  // the countdown would show GameOver instead of this result.
  PlainPrefs::SetFloat(keys::TimeTrailCheckInt, 160);
  play(2, keys::RcTipeTimeTrail);
  engine->run_frame(0.05f);
  EXPECT_FALSE(shown(ui().Countdown)) << "the time trail's clock stands in for the countdown";
  EXPECT_TRUE(shown(ui().TimeTrailPanel));
  run(170);
  EXPECT_TRUE(shown(ui().FinialPanel));
  EXPECT_TRUE(shown(ui().Failed));
  EXPECT_FALSE(shown(hud().GameOver));
  EXPECT_EQ(platform::Time::time_scale(), 0) << "the result pauses the chapter scene";
}

TEST_F(ChapterPlayScene, TheResultCountsThePlaysTimeOnceAndLeavingAddsNothing) {
  PlainPrefs::SetInt(keys::StandartCheckInt, 1);
  play(1, keys::RcTipeStandart);
  run(20);
  // Reaches the goal of one customer 20 s into the play, without driving. The result follows about
  // 5 s later, hence the 24 to 26 s expected below.
  PlainPrefs::SetInt(keys::PlayerMusteriSayi, 1);  // as the first drop-off begins
  run(10);
  ASSERT_TRUE(shown(ui().FinialPanel));
  const int seconds = SecurePrefs::GetInt(keys::TotalPlayTime);
  EXPECT_GE(seconds, 24);
  EXPECT_LE(seconds, 26);
  EXPECT_EQ(SecurePrefs::GetInt(keys::TotalCustomer), 0) << "no customers added at the end";
  // No frame runs between this call and the next check, so any seconds added by leaving would come
  // from the call itself.
  must(foundation::GameManager::instance, "manager").ButtonEvents("MainMenu");
  EXPECT_EQ(SecurePrefs::GetInt(keys::TotalPlayTime), seconds);
}

TEST_F(ChapterPlayScene, ARevivedChapterCountsEachSecondOnceThroughGameOverResultAndMenu) {
  PlainPrefs::SetInt(keys::StandartCheckInt, 1);
  play(1, keys::RcTipeStandart);
  run(150);
  ASSERT_TRUE(shown(hud().GameOver));
  const int atGameOver = SecurePrefs::GetInt(keys::TotalPlayTime);
  // The countdown runs out at 145 s; one second of slack allows for whole-second counting.
  EXPECT_GE(atGameOver, 144);
  // Money for the second chance, which is paid for in cash below.
  SecurePrefs::SetInt(keys::Cash, 2000);
  taxi::MisssionFailed& secondChance = must(taxi::MisssionFailed::instance, "second chance");
  secondChance.EnablePanel();
  secondChance.Cash();
  // If the game were still paused, run() would return at once and the later checks would fail for
  // a misleading reason.
  ASSERT_GT(platform::Time::time_scale(), 0);
  run(20);
  PlainPrefs::SetInt(keys::PlayerMusteriSayi, 1);
  run(10);
  ASSERT_TRUE(shown(ui().FinialPanel));
  // The customer system's timer covers the play from before the game over to the result, roughly
  // 145 + 20 + 5 = 170 s. Counting the first 145 s again at the result would give about 315.
  const float played = must(taxi::PedestrianSystem::instance, "customer system").TotalTimer;
  EXPECT_EQ(SecurePrefs::GetInt(keys::TotalPlayTime), static_cast<int>(played));
  must(foundation::GameManager::instance, "manager").ButtonEvents("MainMenu");
  EXPECT_EQ(SecurePrefs::GetInt(keys::TotalPlayTime), static_cast<int>(played));
}

}  // namespace
