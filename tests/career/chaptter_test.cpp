/*
 * Plays chapters of each tracked kind and checks how they are decided, shown and counted towards
 * the career. Customers are faked through the stored delivery count, while red lights, crashes,
 * experience and cash are set on the tracker itself; the tracker notices either on the next frame.
 * A decision sets the static Result at once, and the panel and its advert follow after a delay, so
 * most checks first run the clock past it. As Result is static, it outlives a play, and the last
 * test covers a value left behind.
 */
#include "career/chaptter.hpp"

#include <functional>
#include <ostream>

#include "chapter_scene.hpp"

namespace career_test {
namespace {

using career::Chaptter;

// --- Each kind decided ----------------------------------------------------------------------------

struct Decision {
  // Becomes the end of the test's name, so letters and digits only.
  const char* name;
  int kind;
  const char* flagKey;
  std::function<void()> goals;          // the goal keys the chapter screen wrote
  std::function<void(Chaptter&)> play;  // what happens in play
  bool success;
};
// Lets GoogleTest print the row's name in a failure instead of the raw bytes of a struct that
// holds functions.
void PrintTo(const Decision& d, std::ostream* os) { *os << d.name; }

class EachKind : public ChapterScene, public ::testing::WithParamInterface<Decision> {};

TEST_P(EachKind, DecidesAndShowsTheResultFiveSecondsLaterWithOneAdvert) {
  const Decision& row = GetParam();
  row.goals();
  choose(row.kind, row.flagKey);
  build(1);  // the game runs on under the result, so that a repeated display would show
  // The tracker has to take up the stored goals before the play changes any count.
  frames(1);
  EXPECT_TRUE(shown(ui->StandartPanel));
  row.play(*tracker);
  frames(1);
  // With the delay of five seconds this stops at 4.9, after the frame that took the decision. The
  // time trail that runs out is decided about three seconds in, so its result is later still.
  seconds(Chaptter::kResultDelay - 0.1f);
  EXPECT_FALSE(shown(ui->FinialPanel)) << "the result waits five seconds";
  // Long enough for the slowest row, due at about 8 seconds, and for a wrongly repeated display to
  // raise the advert count above 1.
  seconds(10);
  EXPECT_TRUE(shown(ui->FinialPanel));
  EXPECT_EQ(text(ui->Chapter_Status), row.success ? "任务成功" : "任务失败");
  EXPECT_EQ(shown(ui->Complete), row.success);
  EXPECT_EQ(shown(ui->Failed), !row.success);
  EXPECT_EQ(Chaptter::Result, row.success);
  EXPECT_EQ(bridge.winLose, 1) << "one display and one advert per outcome";
  if (row.success) {
    // A success clears the stored customer goal, and a goal of 0 cannot be met, so leftover keys
    // do not win the chapter again.
    EXPECT_EQ(PlainPrefs::GetInt(keys::StandartCheckInt), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Chapters, EachKind,
    ::testing::Values(Decision{"StandartThirdDelivery", 1, keys::RcTipeStandart,
                               [] { PlainPrefs::SetInt(keys::StandartCheckInt, 3); },
                               [](Chaptter&) { PlainPrefs::SetInt(keys::PlayerMusteriSayi, 3); }, true},
                      Decision{"TimeTrailRunsOut", 2, keys::RcTipeTimeTrail,
                               [] {
                                 // Two customers are wanted within 3 seconds and one is delivered,
                                 // so the clock decides.
                                 PlainPrefs::SetInt(keys::StandartCheckInt, 2);
                                 PlainPrefs::SetFloat(keys::TimeTrailCheckInt, 3);
                               },
                               [](Chaptter&) { PlainPrefs::SetInt(keys::PlayerMusteriSayi, 1); }, false},
                      Decision{"TimeTrailInTime", 2, keys::RcTipeTimeTrail,
                               [] {
                                 // The 60 seconds outlast the roughly 15 that the test runs, so
                                 // the second delivery has to decide.
                                 PlainPrefs::SetInt(keys::StandartCheckInt, 2);
                                 PlainPrefs::SetFloat(keys::TimeTrailCheckInt, 60);
                               },
                               [](Chaptter&) { PlainPrefs::SetInt(keys::PlayerMusteriSayi, 2); }, true},
                      Decision{"RedLightJumpsPastItsLimit", 3, keys::RcTipeRedLight,
                               [] {
                                 // The count goes from 0 to 3 and skips the limit of 2, so a test
                                 // for equality alone would miss it.
                                 PlainPrefs::SetInt(keys::StandartCheckInt, 5);
                                 PlainPrefs::SetInt(keys::RedLightCheckInt, 2);
                               },
                               [](Chaptter& c) { c.RedLight = 3; }, false},
                      Decision{"FirstCrashOfOne", 4, keys::RcTipeCrash,
                               [] {
                                 // Reaching the limit already fails: 1 crash of 1. The customer
                                 // goal of 5 stays out of reach.
                                 PlainPrefs::SetInt(keys::StandartCheckInt, 5);
                                 PlainPrefs::SetInt(keys::CrashCheckInt, 1);
                               },
                               [](Chaptter& c) { c.Crash = 1; }, false},
                      Decision{"CrashesButDeliveredFirst", 4, keys::RcTipeCrash,
                               [] {
                                 // The second delivery comes while the crash count is still under
                                 // its limit of 1, so the chapter is won.
                                 PlainPrefs::SetInt(keys::StandartCheckInt, 2);
                                 PlainPrefs::SetInt(keys::CrashCheckInt, 1);
                               },
                               [](Chaptter&) { PlainPrefs::SetInt(keys::PlayerMusteriSayi, 2); }, true},
                      Decision{"XpReachesItsGoal", 5, keys::RcTipeXp, [] { PlainPrefs::SetInt(keys::XpCheckInt, 900); },
                               [](Chaptter& c) { c.Xp = 900; }, true},
                      Decision{"CashPassesItsGoal", 6, keys::RcTipeCash,
                               [] { PlainPrefs::SetInt(keys::CashCheckInt, 200); },
                               [](Chaptter& c) { c.Cash = 250.5f; }, true}),
    [](const auto& row) { return std::string(row.param.name); });

// --- The HUD texts ----------------------------------------------------------------------------------

TEST_F(ChapterScene, TheGoalTextsOfEachKind) {
  // After one frame slightly less than 120 seconds is left, and the text drops the fraction: about
  // 119.98 reads as 1 minute 59. In the same way 125.7 reads as 2 minutes 5 and is not rounded up
  // to 6.
  PlainPrefs::SetInt(keys::StandartCheckInt, 2);
  PlainPrefs::SetFloat(keys::TimeTrailCheckInt, 120);
  choose(2, keys::RcTipeTimeTrail);
  build();
  frames(1);
  EXPECT_TRUE(shown(ui->TimeTrailPanel));
  EXPECT_EQ(text(ui->TimeTrailPanelText), "1M : 59S");
  EXPECT_EQ(text(ui->StandartPanelText), "0");
  EXPECT_EQ(text(ui->StandartPanelCheckText), "2");
  tracker->TimeTrailCheck = 125.7f;
  frames(1);
  EXPECT_EQ(text(ui->TimeTrailPanelText), "2M : 5S");
}

TEST_F(ChapterScene, ExperienceAndCashTextsHaveNoCustomerGoal) {
  PlainPrefs::SetInt(keys::XpCheckInt, 1800);
  PlainPrefs::SetInt(keys::CashCheckInt, 400);
  choose(5, keys::RcTipeXp);
  build();
  tracker->Xp = 450;
  frames(1);
  // These kinds store no customer goal, so the HUD shows X in the place where the number would
  // stand.
  EXPECT_EQ(text(ui->StandartPanelCheckText), "X");
  EXPECT_EQ(text(ui->RcTipeXpPanelText), "经验450");
  EXPECT_EQ(text(ui->RcTipeXpPanelCheckText), "经验1800");

  next_play();
  // The experience flag of the first play is still stored. The kind number 6 picks the panel,
  // which is why the experience panel must stay hidden below.
  choose(6, keys::RcTipeCash);
  build();
  frames(1);
  EXPECT_EQ(text(ui->RcTipeCashPanelText), "$0");
  // The amount is written without padding: 152.5 has one decimal and a whole amount has none.
  tracker->Cash = 152.5f;
  frames(1);
  EXPECT_EQ(text(ui->RcTipeCashPanelText), "$152.5");
  EXPECT_EQ(text(ui->RcTipeCashPanelCheckText), "$400");
  EXPECT_TRUE(shown(ui->RcTipeCashPanel));
  EXPECT_FALSE(shown(ui->RcTipeXpPanel));
}

// --- Outcomes that meet -------------------------------------------------------------------------------

TEST_F(ChapterScene, ARedLightAtTheLimitOnTheFrameOfTheLastDeliveryEndsInFailure) {
  PlainPrefs::SetInt(keys::StandartCheckInt, 3);
  PlainPrefs::SetInt(keys::RedLightCheckInt, 2);
  choose(3, keys::RcTipeRedLight);
  build();  // the scene's setting: the first display pauses the game
  frames(1);
  // Both counts change before the same frame, so that one frame sees the goal met and the limit
  // reached together.
  deliveries(3);
  tracker->RedLight = 2;
  frames(1);
  seconds(6);
  EXPECT_EQ(text(ui->Chapter_Status), "任务失败");
  // Both outcomes are displayed, and the failure, coming last, sets the status text and Result.
  // The panel of the success is not taken down again.
  EXPECT_TRUE(shown(ui->Complete));
  EXPECT_TRUE(shown(ui->Failed));
  EXPECT_FALSE(Chaptter::Result);
  EXPECT_EQ(bridge.winLose, 2) << "a success, then one failure";
  // With GameTimer at 0 the result holds the freeze under its own name, and the game stays stopped
  // after the second display.
  EXPECT_EQ(platform::Time::time_scale(), 0);
  EXPECT_TRUE(foundation::Freeze::IsHeld("ChapterResult"));
}

TEST_F(ChapterScene, ARedLightAfterASuccessStillFailsOnceAndNothingIsDecidedAgain) {
  PlainPrefs::SetInt(keys::StandartCheckInt, 3);
  PlainPrefs::SetInt(keys::RedLightCheckInt, 2);
  choose(3, keys::RcTipeRedLight);
  // The clock has to run on past the first result, or the later red lights would fall into a
  // paused game.
  build(1);
  frames(1);
  deliveries(3);
  // Two seconds is short of the display, yet Result is already true: it is set by the decision and
  // not by the panel.
  seconds(2);
  EXPECT_TRUE(Chaptter::Result);
  tracker->RedLight = 2;
  seconds(1);
  // Further red lights and deliveries after both outcomes must change nothing.
  tracker->RedLight = 4;
  deliveries(4);
  // Runs past the delay of a third outcome, had one been started, so the count of 2 below covers
  // it.
  seconds(12);
  EXPECT_EQ(text(ui->Chapter_Status), "任务失败");
  EXPECT_FALSE(Chaptter::Result);
  EXPECT_EQ(bridge.winLose, 2);
}

TEST_F(ChapterScene, ACustomerGoalOfZeroIsNeverMet) {
  // With nothing delivered, 0 of 0 would compare as met and win the play on its first frame.
  PlainPrefs::SetInt(keys::StandartCheckInt, 0);
  choose(1, keys::RcTipeStandart);
  build(1);
  // Beyond the five-second delay, so a mistaken success would be on screen by now.
  seconds(8);
  EXPECT_FALSE(shown(ui->FinialPanel));
  EXPECT_EQ(bridge.winLose, 0);
}

TEST_F(ChapterScene, APlayWithoutAChosenChapterTracksNothing) {
  struct Row {
    int chapter;
    const char* flag;
  };
  // Kind 0 is no chapter, kind 1 lacks its flag, and kind 9 lies outside the kinds in use, 1 to 7.
  // Each row alone must be enough to keep the tracker off.
  for (const Row& row : {Row{0, keys::RcTipeStandart}, Row{1, nullptr}, Row{9, keys::RcTipeStandart}}) {
    // Removes the previous row's flag, which would otherwise complete the row that has none.
    PlainPrefs::DeleteAll();
    // One delivery would meet this goal, so a tracker that was running would show a result.
    PlainPrefs::SetInt(keys::StandartCheckInt, 1);
    PlainPrefs::SetInt(keys::Chapter, row.chapter);
    if (row.flag) PlainPrefs::SetInt(row.flag, 1);
    build(1);
    deliveries(1);
    seconds(7);
    EXPECT_FALSE(tracker->Tracking()) << row.chapter;
    EXPECT_FALSE(shown(ui->StandartPanel)) << row.chapter;
    EXPECT_FALSE(shown(ui->FinialPanel)) << row.chapter;
    next_play();
  }
}

// --- The countdown and the race -------------------------------------------------------------------

TEST_F(ChapterScene, OnlyATimeTrailOrTheRaceKeepsTheTaxiCountdownFromEndingThePlay) {
  struct Row {
    int chapter;
    const char* flag;
    bool race;
    bool countdownEnds;
  };
  // A time trail has its own clock and the race its own end, so in both the taxi countdown is
  // hidden and does not end the play. The last row stores a Standart chapter and the race
  // together, and the race takes precedence.
  const Row rows[] = {{1, keys::RcTipeStandart, false, true}, {2, keys::RcTipeTimeTrail, false, false},
                      {3, keys::RcTipeRedLight, false, true}, {4, keys::RcTipeCrash, false, true},
                      {5, keys::RcTipeXp, false, true},       {6, keys::RcTipeCash, false, true},
                      {7, keys::ChalSelect, true, false},     {1, keys::RcTipeStandart, true, false}};
  for (const Row& row : rows) {
    PlainPrefs::DeleteAll();
    PlainPrefs::SetInt(keys::StandartCheckInt, 2);
    PlainPrefs::SetFloat(keys::TimeTrailCheckInt, 100);
    choose(row.chapter, row.flag);
    // Written after choose(), so this value stands for the race flag whatever the row's own flag
    // was.
    PlainPrefs::SetInt(keys::ChalSelect, row.race ? 1 : 0);
    build();
    frames(1);
    EXPECT_EQ(tracker->CountdownEndsPlay, row.countdownEnds) << row.chapter << " race " << row.race;
    EXPECT_EQ(shown(ui->Countdown), row.countdownEnds) << row.chapter;
    // The race decides itself, even with an earlier chapter's keys still stored.
    if (row.race) {
      EXPECT_FALSE(tracker->Tracking());
    }
    next_play();
  }
}

// --- Career progress --------------------------------------------------------------------------------

struct Advance {
  const char* name;
  bool success;
  std::function<void(Chaptter&)> presses;
  // How far the stored career index should move over the whole sequence of presses.
  int advance;
};
void PrintTo(const Advance& a, std::ostream* os) { *os << a.name; }

class CareerAdvance : public ChapterScene, public ::testing::WithParamInterface<Advance> {};

TEST_P(CareerAdvance, AtMostOncePerPlay) {
  const Advance& row = GetParam();
  // Starts from 4, so the index should end at 5 where the row expects an advance and at 4 where it
  // does not.
  PlainPrefs::SetInt(keys::ChChanc, 4);
  PlainPrefs::SetInt(keys::StandartCheckInt, 2);
  PlainPrefs::SetInt(keys::CrashCheckInt, 1);
  choose(4, keys::RcTipeCrash);
  build();
  frames(1);
  // Two deliveries meet the customer goal; one crash reaches the crash limit. Either way the play
  // is decided on the next frame.
  if (row.success) {
    deliveries(2);
  } else {
    tracker->Crash = 1;
  }
  // The buttons belong to the result panel, so the presses wait until it is up.
  seconds(6);
  ASSERT_TRUE(shown(ui->FinialPanel));
  row.presses(*tracker);
  EXPECT_EQ(PlainPrefs::GetInt(keys::ChChanc), 4 + row.advance);
}

// After a success the menu button moves the career on, and after a failure the video does.
// Whichever press comes first uses up the play's one step, so repeated or mixed presses add
// nothing.
INSTANTIATE_TEST_SUITE_P(Chapters, CareerAdvance,
                         ::testing::Values(Advance{"MenuAfterSuccess", true, [](Chaptter& c) { c.MainMenu(); }, 1},
                                           Advance{"MenuTwiceAfterSuccess", true,
                                                   [](Chaptter& c) {
                                                     c.MainMenu();
                                                     c.MainMenu();
                                                   },
                                                   1},
                                           Advance{"MenuThenVideo", true,
                                                   [](Chaptter& c) {
                                                     c.MainMenu();
                                                     c.VideoAds();
                                                   },
                                                   1},
                                           Advance{"MenuAfterFailure", false, [](Chaptter& c) { c.MainMenu(); }, 0},
                                           Advance{"VideoAfterFailure", false, [](Chaptter& c) { c.VideoAds(); }, 1},
                                           Advance{"VideoTwiceThenMenu", false,
                                                   [](Chaptter& c) {
                                                     // The first video moves the index from 4 to 5; the
                                                     // second one and the menu must leave it there.
                                                     c.VideoAds();
                                                     c.VideoAds();
                                                     c.MainMenu();
                                                   },
                                                   1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ChapterScene, ASuccessLeftFromAnEarlierPlayAdvancesNothing) {
  // Set by hand to stand for an earlier win; neither a new scene nor a new tracker resets a static
  // by itself.
  Chaptter::Result = true;
  PlainPrefs::SetInt(keys::ChChanc, 2);
  PlainPrefs::SetInt(keys::StandartCheckInt, 3);
  choose(1, keys::RcTipeStandart);
  build();
  // No delivery is made, so this play reaches no decision. The menu must go by this play's own
  // outcome, and the career stays at 2.
  frames(3);
  tracker->MainMenu();
  EXPECT_EQ(PlainPrefs::GetInt(keys::ChChanc), 2);
}

}  // namespace
}  // namespace career_test
