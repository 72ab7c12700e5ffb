// The challenge: the opponent's scripts, the stake screen, and the race in a small scene with
// its timer, the opponent's count, the result given once, the prize, the way back to the menu,
// and the career's race chapter.
#include "career/challenge.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "career/challance_garage.hpp"
#include "career/challance_level_up.hpp"
#include "career/driving_start.hpp"
#include "career/opponent_script.hpp"
#include "career/play_challance.hpp"
#include "foundation/advert_bridge.hpp"
#include "foundation/saved_keys.hpp"
#include "foundation/secure_store.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "support/test_engine.hpp"

using namespace platform;
using career::challenge;
namespace keys = foundation::keys;

namespace {

// --- The opponent's scripts ---------------------------------------------------------------------

int final_count(int format, int index) {
  // With no time left every threshold has been passed, so this is the script's last count. A
  // missing script also gives 0, so a 0 alone does not tell the two apart.
  const auto script = career::OpponentScriptFor(format, index);
  return script ? career::OpponentCount(*script, 0, 0) : 0;
}

TEST(OpponentScript, TheTwoThousandStakeRisesAtItsThresholdsOnly) {
  const auto script = career::OpponentScriptFor(0, 0);
  ASSERT_TRUE(script);
  struct Row {
    float left;
    int count;
  };
  // A threshold is reached when the time left equals it: 245.01 still gives 0 and 245 gives 1. The
  // pairs around 183 and 67 check the same edge further down.
  const Row rows[] = {{300, 0}, {245.01f, 0}, {245, 1}, {183.5f, 1}, {183, 2}, {124, 3}, {67.5f, 3}, {67, 4}, {0, 4}};
  for (const Row& r : rows) EXPECT_EQ(career::OpponentCount(*script, r.left, 0), r.count) << r.left;
  // Above the first threshold the count keeps what it had.
  EXPECT_EQ(career::OpponentCount(*script, 250, 3), 3);
}

TEST(OpponentScript, FirstRaceFinalCountsByStakeAndCellsWithoutAScript) {
  const int expected[] = {4, 4, 8, 6, 9};  // 2K, 5K, 10K, 50K, 100K from a fresh save
  for (int format = 0; format < 5; ++format) EXPECT_EQ(final_count(format, 0), expected[format]) << format;
  // This cell has a script without thresholds, which is different from having none: the index
  // still moves on from it.
  const auto none = career::OpponentScriptFor(3, 2);
  ASSERT_TRUE(none);
  EXPECT_EQ(career::OpponentCount(*none, 0, 0), 0) << "the 50K stake at index 2 runs no rival";
  EXPECT_EQ(none->nextIndex, 3) << "and moves on, so that the free win is not had at every race";
  // One step outside each end of the valid range, which is 0 to 4 for both the stake and the
  // index; such a pair yields an empty result.
  for (auto [format, index] : {std::pair{-1, 0}, {5, 0}, {0, -1}, {0, 5}}) {
    EXPECT_FALSE(career::OpponentScriptFor(format, index)) << format << "/" << index;
  }
  // From a fresh save the 2K opponent walks through all five scripts and back.
  int index = 0;
  int finals[6] = {};
  for (int race = 0; race < 6; ++race) {
    // The count is read before the index moves on. The 2K stake goes 0, 1, 2, 3, 4 and back to 0,
    // so the sixth race repeats the first.
    finals[race] = final_count(0, index);
    index = career::OpponentScriptFor(0, index)->nextIndex;
  }
  EXPECT_EQ(finals[0], 4);
  EXPECT_EQ(finals[1], 5);
  EXPECT_EQ(finals[2], 8);
  EXPECT_EQ(finals[3], 4);
  EXPECT_EQ(finals[4], 7);
  EXPECT_EQ(finals[5], 4) << "back to the first script";
}

// Covers 24 of the 25 cells. Stake 3 at index 2 is left out, because it has no first threshold to
// start at.
TEST(OpponentScript, EveryCellStartsAtItsFirstThresholdEndsAtItsLastCountAndNamesTheNextIndex) {
  struct Cell {
    int format, index;
    float first;  // the first threshold: 0 above it, 1 at it
    int last;     // the count when the time has run out
    int next;
  };
  // A 245/4, A+ 245/5, B 253/5, B+ 253/6, C 264/8, C+ 264/9, D 242/4, D+ 242/5, E 265/7, E+ 265/8, F 264/9.
  const Cell cells[] = {
      {0, 0, 245, 4, 1}, {0, 1, 253, 5, 2}, {0, 2, 264, 8, 3}, {0, 3, 242, 4, 4}, {0, 4, 265, 7, 0}, {1, 0, 245, 4, 1},
      {1, 1, 264, 8, 3}, {1, 2, 253, 5, 2}, {1, 3, 242, 4, 4}, {1, 4, 265, 7, 0}, {2, 0, 264, 8, 1}, {2, 1, 264, 8, 3},
      {2, 2, 253, 5, 2}, {2, 3, 242, 4, 4}, {2, 4, 265, 7, 0}, {3, 0, 253, 6, 2}, {3, 1, 245, 5, 1}, {3, 3, 242, 5, 4},
      {3, 4, 265, 8, 0}, {4, 0, 264, 9, 1}, {4, 1, 264, 9, 3}, {4, 2, 253, 6, 2}, {4, 3, 242, 5, 4}, {4, 4, 265, 8, 0},
  };
  for (const Cell& c : cells) {
    const auto script = career::OpponentScriptFor(c.format, c.index);
    ASSERT_TRUE(script) << c.format << "/" << c.index;
    EXPECT_EQ(career::OpponentCount(*script, c.first + 0.01f, 0), 0) << c.format << "/" << c.index;
    EXPECT_EQ(career::OpponentCount(*script, c.first, 0), 1) << c.format << "/" << c.index;
    EXPECT_EQ(career::OpponentCount(*script, 0, 0), c.last) << c.format << "/" << c.index;
    EXPECT_EQ(script->nextIndex, c.next) << c.format << "/" << c.index;
    int before = 0;
    // Each result is fed back as the count so far, so a drop at any point of the race would show.
    // Half-second steps are exact in a float, so the loop really ends on 0.
    for (float left = 300; left >= 0; left -= 0.5f) {
      const int now = career::OpponentCount(*script, left, before);
      EXPECT_GE(now, before) << "the count only rises, " << c.format << "/" << c.index << " at " << left;
      before = now;
    }
  }
}

TEST(ChallengeTimeText, MinutesAndWholeSeconds) {
  // Seconds are cut, not rounded: 299.98 shows 4 minutes 59. A timer that has just gone below zero
  // shows zeros and no minus sign.
  EXPECT_EQ(challenge::TimeText(299.98f), "4分 : 59秒");
  EXPECT_EQ(challenge::TimeText(300), "5分 : 0秒");
  EXPECT_EQ(challenge::TimeText(60.5f), "1分 : 0秒");
  EXPECT_EQ(challenge::TimeText(-0.01f), "0分 : 0秒");
}

// --- Scenes ---------------------------------------------------------------------------------

class CountingBridge : public foundation::AdvertBridge {
 public:
  void ButtonClickAD() override {}
  void PauseAD() override {}
  void WinLoseAD() override { ++winLose; }
  // Counts result adverts only, so a test can prove that the result was given once and not on
  // every frame after the time-out.
  int winLose = 0;
};

// Builds the race scene anew on each load, while the saved values stay in the test's own directory
// and carry over from load to load. Tests steer a race through those saved values and read it back
// by object name.
class ChallengeScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::set_stderr_enabled(false);
    // The saved values are opened and the bridge is set before the engine exists, so whatever a
    // scene starts finds both in place.
    Prefs::open(dir.path());
    foundation::SecureStore::Init();
    foundation::AdvertBridge::set_instance(&bridge);
    engine = std::make_unique<Engine>();
    // An empty scene is enough here: the tests only check that the race returns to it by name.
    engine->register_scene("Garage", 1, [](Scene&) {});
    engine->register_scene("PlayScenesMission", 5, [this](Scene&) {
      ++raceLoads;
      GameObject& controller = create_object("Challenge");
      auto& race = controller.add_component<challenge>();
      race.TimeBool = true;
      // The objects carry the names the tests look up later, so a renamed text must change here,
      // in the wiring below and in the checks.
      for (const char* name : {"GameTimerText", "RandomText", "PlayerCustomText", "OppCashText", "PlayerCashText",
                               "OppCashText2", "PlayerCashText2", "FinisText", "PlayerName", "OppName"}) {
        create_object(name).add_component<Text>();
      }
      race.GameTimerText = text_of("GameTimerText");
      race.RandomText = text_of("RandomText");
      race.PlayerCustomText = text_of("PlayerCustomText");
      race.OppCashText = text_of("OppCashText");
      race.PlayerCashText = text_of("PlayerCashText");
      race.OppCashText2 = text_of("OppCashText2");
      race.PlayerCashText2 = text_of("PlayerCashText2");
      race.FinisText = text_of("FinisText");
      race.PlayerName = text_of("PlayerName");
      race.OppName = text_of("OppName");
      race.FinisPanel = &hidden("FinisPanel");
      race.OppWinner = &hidden("OppWinner");
      race.PlayerWinner = &hidden("PlayerWinner");
      // The component that advances the career sits on the hidden winner object, so it comes into
      // play only when a win shows that object.
      race.PlayerWinner.get()->add_component<career::ChallanceLevelUp>();
      race.TextWaiting = &create_object("TextWaiting");
      auto& show = create_object("PlayChallance").add_component<career::PlayChallance>();
      show.OObject1 = &controller;
      // The race starts hidden; PlayChallance shows it when the saved choice asks for a race. It
      // is switched off last, after all its references are set.
      controller.set_active(false);
    });
  }
  void TearDown() override {
    // The engine goes first, while the bridge and the saved values its objects may still use are
    // there. The bridge pointer is then cleared before the member it points to is destroyed.
    engine.reset();
    foundation::AdvertBridge::set_instance(nullptr);
    Prefs::close();
    Log::set_stderr_enabled(true);
  }
  Text* text_of(const char* name) { return engine->find(name)->get_component<Text>(); }
  GameObject& hidden(const char* name) {
    GameObject& o = create_object(name);
    o.set_active(false);
    return o;
  }
  std::string text(const char* name) { return text_of(name)->text; }
  // Reads the object's own active flag. The lookup has to find hidden objects too, as most checks
  // ask about something not yet shown.
  bool shown(const char* name) { return engine->find(name)->active_self(); }
  challenge& race() { return *engine->find("Challenge")->get_component<challenge>(); }

  // A race of the stored format; the player's deliveries arrive through "PlayerMusteriSayi".
  void start_race() {
    PlainPrefs::SetInt(keys::ChalSelect, 1);
    // A failed ASSERT leaves only this helper, not the test that called it. The frame that follows
    // lets PlayChallance show the race.
    ASSERT_TRUE(engine->load_scene_now("PlayScenesMission"));
    engine->run_frame(kStep);
  }
  void run_until_left(float seconds) {
    while (race().GameTimer > seconds) engine->run_frame(kStep);
  }

  // A coarse step keeps a 300-second race near 6000 frames, yet stays below the 0.1 s margin that
  // the marks keep from each threshold.
  static constexpr float kStep = 1.0f / 20.0f;
  testing_support::TempDir dir;
  CountingBridge bridge;
  std::unique_ptr<Engine> engine;
  int raceLoads = 0;
};

TEST_F(ChallengeScene, TheRaceShowsOnlyWhenTheMenuChoseOne) {
  // The choice is read afresh on each load: the same engine hides the race now and shows it after
  // start_race stores a 1.
  PlainPrefs::SetInt(keys::ChalSelect, 0);
  ASSERT_TRUE(engine->load_scene_now("PlayScenesMission"));
  engine->run_frame(kStep);
  EXPECT_FALSE(shown("Challenge"));
  start_race();
  EXPECT_TRUE(shown("Challenge"));
}

TEST_F(ChallengeScene, TheOpponentCountsByItsScriptAndTheResultComesOnceThenTheMenu) {
  PlainPrefs::SetInt(keys::ChallnceFormat, 0);
  PlainPrefs::SetString(keys::ChallOpName, "Eva Larsen");
  // The angle brackets and outer spaces are expected to be dropped, so a name cannot bring markup
  // into the text. Both names are stored before the race starts because it shows them from its
  // first frame.
  SecurePrefs::SetString(keys::PlayerName, " <b>Ali</b> ");
  start_race();
  EXPECT_EQ(text("GameTimerText"), "4分 : 59秒");
  EXPECT_EQ(text("PlayerName"), "bAli/b");
  EXPECT_EQ(text("OppName"), "Eva Larsen");
  EXPECT_TRUE(shown("TextWaiting"));
  testing_support::run_seconds(*engine, 5, kStep);
  EXPECT_FALSE(shown("TextWaiting")) << "the waiting overlay goes after five seconds";

  struct Mark {
    float left;
    const char* count;
  };
  // The marks must descend, as the clock only runs down. Each pair stands 0.1 s to either side of
  // a threshold: stopping at 245.1 lands no lower than 245.05, where the count is still 0.
  for (const Mark& m : {Mark{245.1f, "0"}, Mark{244.9f, "1"}, Mark{183.1f, "1"}, Mark{182.9f, "2"}, Mark{123.9f, "3"},
                        Mark{66.9f, "4"}}) {
    run_until_left(m.left);
    EXPECT_EQ(text("RandomText"), m.count) << m.left;
  }
  // Three deliveries against the opponent's final four lose the race; the prize of 4000 is twice
  // the 2000 stake.
  PlainPrefs::SetInt(keys::PlayerMusteriSayi, 3);
  run_until_left(0);
  EXPECT_TRUE(race().TimedOut());
  // Deliveries after the time-out do not count.
  PlainPrefs::SetInt(keys::PlayerMusteriSayi, 9);
  // The two waits bracket the one-second delay: nothing at 0.9 s, the panel by 1.1 s.
  testing_support::run_seconds(*engine, 0.9, kStep);
  EXPECT_FALSE(shown("FinisPanel"));
  testing_support::run_seconds(*engine, 0.2, kStep);
  EXPECT_TRUE(shown("FinisPanel")) << "the result a second after the time-out";
  EXPECT_EQ(text("PlayerCustomText"), "3");
  EXPECT_EQ(text("FinisText"), "失败!");
  EXPECT_EQ(text("OppCashText"), "4000$");
  EXPECT_EQ(text("PlayerCashText2"), "0$");
  EXPECT_TRUE(shown("OppWinner"));
  EXPECT_FALSE(shown("PlayerWinner"));
  EXPECT_EQ(text("GameTimerText"), "时间结束");
  EXPECT_EQ(bridge.winLose, 1);
  EXPECT_EQ(PlainPrefs::GetInt(keys::WinScoreSave), 1) << "the next race uses the next script";

  // With the 1.1 s already run this makes 4.9 s since the time-out, and the next wait makes 5.2 s,
  // so the return to the menu falls about five seconds after the time-out.
  testing_support::run_seconds(*engine, 3.8, kStep);
  EXPECT_EQ(engine->active_scene().name(), "PlayScenesMission");
  testing_support::run_seconds(*engine, 0.3, kStep);
  EXPECT_EQ(engine->active_scene().name(), "Garage");
  EXPECT_EQ(bridge.winLose, 1) << "one advert for the one result";
  EXPECT_EQ(PlainPrefs::GetInt(keys::WinScoreSave), 1);
}

struct Ending {
  const char* name;
  int format;
  int index;
  int deliveries;
  bool won;
  // Used only when the row is won; a lost row must leave the cash at its starting 100.
  int prize;
  int nextIndex;  // the script index the next race uses
};

class RaceEndings : public ChallengeScene, public ::testing::WithParamInterface<Ending> {};

TEST_P(RaceEndings, TheMoreCustomersWinATieGoesToThePlayer) {
  const Ending& e = GetParam();
  PlainPrefs::SetInt(keys::ChallnceFormat, e.format);
  PlainPrefs::SetInt(keys::WinScoreSave, e.index);
  // A balance other than zero tells adding the prize apart from overwriting the cash with it.
  SecurePrefs::SetInt(keys::Cash, 100);
  start_race();
  PlainPrefs::SetInt(keys::PlayerMusteriSayi, e.deliveries);
  run_until_left(0);
  testing_support::run_seconds(*engine, 1.1, kStep);
  EXPECT_EQ(text("FinisText"), e.won ? "胜利!" : "失败!");
  EXPECT_EQ(shown("PlayerWinner"), e.won);
  EXPECT_EQ(shown("OppWinner"), !e.won);
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 100 + (e.won ? e.prize : 0));
  EXPECT_EQ(PlainPrefs::GetInt(keys::WinScoreSave), e.nextIndex);
}

// The opponent's finals are 4 for the first two rows, 9 for the 100K script and 0 for the cell
// without thresholds. So 4 against 4 wins, 3 against 4 loses, 10 beats 9, and 0 against 0 is a tie
// that still pays and moves the index to 3.
INSTANTIATE_TEST_SUITE_P(Challenge, RaceEndings,
                         ::testing::Values(Ending{"ATie", 0, 0, 4, true, 4000, 1},
                                           Ending{"OneShort", 0, 0, 3, false, 4000, 1},
                                           Ending{"PastTheBiggestScript", 4, 0, 10, true, 200000, 1},
                                           Ending{"NoScriptNoRival", 3, 2, 0, true, 100000, 3}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ChallengeScene, AFormatOutsideTheStakesNamesNoSideAndPaysNothing) {
  // Valid stakes are 0 to 4. With 7 the race still runs out and shows its panel, but it names no
  // winner and leaves the balance alone.
  PlainPrefs::SetInt(keys::ChallnceFormat, 7);
  SecurePrefs::SetInt(keys::Cash, 100);
  start_race();
  run_until_left(0);
  testing_support::run_seconds(*engine, 1.1, kStep);
  EXPECT_TRUE(shown("FinisPanel"));
  EXPECT_FALSE(shown("PlayerWinner"));
  EXPECT_FALSE(shown("OppWinner"));
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 100);
}

struct ChapterRow {
  int chapter;
  int deliveries;
  bool advances;
};

class RaceChapter : public ChallengeScene, public ::testing::WithParamInterface<ChapterRow> {};

TEST_P(RaceChapter, OnlyAWonRaceChapterAdvancesTheCareer) {
  const ChapterRow& row = GetParam();
  PlainPrefs::SetInt(keys::Chapter, row.chapter);
  // ChChanc and ChChance are two separate keys one letter apart. Their different starting values,
  // 3 and 1, show up any mix-up between them.
  PlainPrefs::SetInt(keys::ChChanc, 3);
  PlainPrefs::SetInt(keys::ChChance, 1);
  SecurePrefs::SetInt(keys::Benzin, 2);
  start_race();
  PlainPrefs::SetInt(keys::PlayerMusteriSayi, row.deliveries);
  run_until_left(0);
  // Past the result at one second, but well before the return to the menu, so the scene is still
  // the race.
  testing_support::run_seconds(*engine, 1.5, kStep);
  EXPECT_EQ(PlainPrefs::GetInt(keys::ChChanc), row.advances ? 4 : 3);
  EXPECT_EQ(PlainPrefs::GetInt(keys::ChChance), row.advances ? 2 : 1);
  EXPECT_EQ(SecurePrefs::GetInt(keys::Benzin), row.advances ? 10 : 2);
  EXPECT_EQ(PlainPrefs::GetInt(keys::Chapter), row.advances ? 0 : row.chapter);
}

INSTANTIATE_TEST_SUITE_P(Challenge, RaceChapter,
                         ::testing::Values(ChapterRow{7, 5, true},    // the race chapter won
                                           ChapterRow{7, 1, false},   // the race chapter lost
                                           ChapterRow{0, 5, false}),  // a stake race won
                         [](const auto& row) {
                           // A fresh save runs the script that ends at 4, so 5 deliveries win and
                           // 1 loses. The chapter is part of the name because gtest needs each
                           // row's name to be unique.
                           return "Chapter" + std::to_string(row.param.chapter) +
                                  (row.param.deliveries > 4 ? "Won" : "Lost");
                         });

// --- The stake screen ------------------------------------------------------------------------

class StakeScreen : public ChallengeScene {
 protected:
  void SetUp() override {
    // The base set-up must run first, as it creates the engine. It also registers the real race
    // scene, which an accepted stake goes on to load.
    ChallengeScene::SetUp();
    engine->register_scene("Stakes", 1, [](Scene&) {
      auto& garage = create_object("ChallanceGarage").add_component<career::ChallanceGarage>();
      garage.DrStart = &create_object("DrivingStart").add_component<career::DrivingStart>();
      for (const char* name : {"ChallancePanel", "ChallanceSelect", "ChallanceLoading", "PulYoxdu"}) {
        create_object(name).set_active(false);
      }
      garage.ChallancePanel = engine_find("ChallancePanel");
      garage.ChallanceSelect = engine_find("ChallanceSelect");
      garage.ChallanceLoading = engine_find("ChallanceLoading");
      garage.PulYoxdu = engine_find("PulYoxdu");
    });
    ASSERT_TRUE(engine->load_scene_now("Stakes"));
    engine->run_frame(kStep);
  }
  // The scene builder captures nothing, so it cannot reach the fixture's engine and asks for the
  // current one instead.
  static GameObject* engine_find(const char* name) { return Engine::current().find(name); }
  career::ChallanceGarage& garage() {
    return *engine->find("ChallanceGarage")->get_component<career::ChallanceGarage>();
  }
};

TEST_F(StakeScreen, TheScreenEventsShowAndHideTheirPanels) {
  garage().ButtonEvents("ChallancePanel");
  EXPECT_TRUE(shown("ChallancePanel"));
  garage().ButtonEvents("ChallanceSelect");
  EXPECT_TRUE(shown("ChallanceSelect"));
  garage().ButtonEvents("PanelClose");
  EXPECT_FALSE(shown("ChallancePanel"));
  engine->find("PulYoxdu")->set_active(true);
  // This event puts away the PulYoxdu notice; the panel that shares the event's name is still
  // hidden at the end of the test.
  garage().ButtonEvents("ChallanceLoading");
  EXPECT_FALSE(shown("PulYoxdu"));
  // There is no 3K stake, so the name matches nothing and no search begins.
  garage().ButtonEvents("Challance3K");
  EXPECT_FALSE(shown("ChallanceLoading"));
}

TEST_F(StakeScreen, AnExactBalanceIsEnoughAndOneStakeIsTakenPerVisit) {
  SecurePrefs::SetInt(keys::Cash, 5000);
  PlainPrefs::SetInt(keys::Chapter, 7);  // a race chapter lost earlier
  garage().ButtonEvents("Challance5K");
  EXPECT_EQ(PlainPrefs::GetInt(keys::Chapter), 0) << "a staked race is no career chapter";
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 0);
  EXPECT_TRUE(shown("ChallanceLoading"));
  EXPECT_FALSE(shown("PulYoxdu"));
  EXPECT_EQ(PlainPrefs::GetInt(keys::ChallnceFormat), 1);
  EXPECT_EQ(PlainPrefs::GetInt(keys::ChalSelect), 1);
  const int drawn = engine->find("DrivingStart")->get_component<career::DrivingStart>()->challAvatar;
  // The opponent's picture is drawn at random, so only its range of 1 to 11 can be checked.
  EXPECT_GE(drawn, 1);
  EXPECT_LE(drawn, 11);

  // Pressed again during the search: no second charge, no second load.
  SecurePrefs::SetInt(keys::Cash, 2000);
  garage().ButtonEvents("Challance2K");
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 2000);
  EXPECT_EQ(PlainPrefs::GetInt(keys::ChallnceFormat), 1);

  testing_support::run_seconds(*engine, 6.9, kStep);
  EXPECT_EQ(engine->active_scene().name(), "Stakes");
  // Bounded to 200 frames, ten seconds, so a race that never loads fails the next check instead of
  // hanging the test.
  for (int i = 0; i < 200 && engine->active_scene().name() == "Stakes"; ++i) engine->run_frame(kStep);
  EXPECT_EQ(engine->active_scene().name(), "PlayScenesMission") << "the race loads 7 s after the stake";
  // Ten more seconds give a second load, had the second press started one, time to show in the
  // counter.
  testing_support::run_seconds(*engine, 10, kStep);
  EXPECT_EQ(raceLoads, 1);
}

TEST_F(StakeScreen, AStakeAboveTheBalanceIsRefusedWithTheNotice) {
  // One short of the stake, the nearest balance that must be refused.
  SecurePrefs::SetInt(keys::Cash, 9999);
  garage().ButtonEvents("Challance10K");
  EXPECT_TRUE(shown("PulYoxdu"));
  EXPECT_FALSE(shown("ChallanceLoading"));
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 9999);
  // A refusal stores no choice of race and leaves the screen unstaked, which is what lets the
  // smaller stake through below: 9999 less 5000 is 4999.
  EXPECT_EQ(PlainPrefs::GetInt(keys::ChalSelect), 0);
  EXPECT_FALSE(garage().Staked());
  // Refused, the player may still choose a smaller stake.
  garage().ButtonEvents("Challance5K");
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 4999);
}

}  // namespace
