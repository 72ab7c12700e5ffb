// The way through the game: the start screen, the menu "Garage", each play scene through the
// loading transition, and back to the menu from the play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/main_menu_manager.hpp"
#include "career/rating_prompt.hpp"
#include "content/play/play_scene_settings.hpp"
#include "foundation/advert_bridge.hpp"
#include "foundation/car_plate.hpp"
#include "foundation/saved_keys.hpp"
#include "host/ad.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/host/recording_host.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "play_fixture.hpp"

using namespace platform;
using play_test::must;

namespace {

// Starts from the start screen or the menu and records what the game asks of its host. Unlike in
// the garage tests, the rating prompt is left free to appear.
class MenuSceneTest : public play_test::PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    Log::set_stderr_enabled(false);
    // Installed before a scene is loaded, so that calls made while a scene starts are counted as
    // well.
    HostBridge::set_current(&host);
    career::MainMenuManager::GameCount = 0;
    career::RatingPrompt::ShownThisRun = false;
  }
  void TearDown() override {
    // The engine is destroyed while the host is still installed; the pointer is cleared
    // afterwards, before the member it points to goes away with the test.
    PlaySceneTest::TearDown();
    HostBridge::set_current(nullptr);
    Log::set_stderr_enabled(true);
  }
  void frame(float dt = 1.0f / 60.0f) { engine->run_frame(dt); }
  void tap(const std::string& name) {
    ASSERT_TRUE(ui_feed_tap(*engine, name)) << name << " cannot be tapped";
    frame();
    frame();
  }
  // Runs frames until the scene of that name is active; false after `limit` frames.
  bool run_until_scene(const std::string& name, int limit = 600) {
    // Checks the name before each frame, so it returns at once when the scene is already active.
    // No scene is called "never": with that name it simply runs `limit` frames, and the result is
    // ignored.
    for (int i = 0; i < limit && engine->active_scene().name() != name; ++i) frame();
    return engine->active_scene().name() == name;
  }
  // The ASSERTs here leave only this helper. The last frame gives the new menu one update before
  // the test touches it.
  void start_game() {
    load("Start");
    frame();
    tap("StrtGameBtn");
    ASSERT_TRUE(run_until_scene("Garage"));
    frame();
  }

  RecordingHost host;
};

TEST_F(MenuSceneTest, TheStartButtonActsOnceAndOpensTheMenu) {
  load("Start");
  frame();
  EXPECT_EQ(engine->active_scene().build_index(), 0);
  ASSERT_TRUE(ui_feed_tap(*engine, "StrtGameBtn"));
  frame();
  frame();
  // Pressed again while the menu loads.
  ASSERT_TRUE(ui_feed_tap(*engine, "StrtGameBtn"));
  ASSERT_TRUE(run_until_scene("Garage"));
  EXPECT_EQ(engine->active_scene().build_index(), 1);
  // Two presses, one advert: the second press must not have started the way to the menu again.
  EXPECT_EQ(host.count("ShowStartAD"), 1);
  host::AD& ad = must(host::AD::Instance(), "AD");
  EXPECT_TRUE(ad.isPlaying);
  EXPECT_EQ(&ad.game_object(), engine->find("AD")) << "the bridge is kept under the name the host uses";
}

TEST_F(MenuSceneTest, KeysAndPadReachTheMenuWithAVisibleFocus) {
  start_game();
  frame();
  EventSystem& events = must(EventSystem::current(), "event system");
  Selectable& career = must(object("CareerButton").get_component<Selectable>(), "career button");
  EXPECT_EQ(events.focused(), &career) << "the first way into play has the focus when the menu opens";
  EXPECT_TRUE(must(career.focus_frame.get(), "focus frame").active_self());
  // Down and up are fed with a frame between them, so the press is seen as one step of the focus.
  engine->input().feed_key("Down", true);
  frame();
  engine->input().feed_key("Down", false);
  frame();
  Selectable& chapters = must(object("ChaptersButton").get_component<Selectable>(), "chapters button");
  EXPECT_EQ(events.focused(), &chapters) << "down the column of play buttons";
  EXPECT_FALSE(must(career.focus_frame.get(), "focus frame").active_self());
  EXPECT_TRUE(must(chapters.focus_frame.get(), "focus frame").active_self());
  // The pad's d-pad moves on and its a presses the framed button.
  engine->input().feed_gamepad_connected(true);
  engine->input().feed_gamepad_button("dpdown", true);
  frame();
  engine->input().feed_gamepad_button("dpdown", false);
  engine->input().feed_gamepad_button("a", true);
  frame();
  engine->input().feed_gamepad_button("a", false);
  // The d-pad moves the focus one further down, from the chapters to the free play button, and
  // that is why this scene opens.
  EXPECT_TRUE(run_until_scene("PlayScenesFree"));
}

// One row for each way into play: the menu button, the scene it must lead to, and any further taps
// needed in between.
struct PlayWay {
  const char* button;
  const char* scene;
  // The chapter screen's way on: the chapter reached, the car, the start.
  std::vector<const char*> through = {};
};

class EveryWayIntoPlay : public MenuSceneTest, public ::testing::WithParamInterface<PlayWay> {};

// Makes the round trip: menu button, loading bar, play scene, pause, menu. It checks the bar, the
// clock and the number of adverts on the way.
TEST_P(EveryWayIntoPlay, LoadsThroughTheBarAndReturnsToTheMenu) {
  start_game();
  auto& mm = must(career::MainMenuManager::instance, "menu manager");
  tap(GetParam().button);
  for (const char* on : GetParam().through) tap(on);
  EXPECT_TRUE(must(mm.Main_Obstacle.get(), "blocker").active_self()) << "no second button while the menu fades";
  float last_fill = 0;
  for (int i = 0; i < 600 && engine->active_scene().name() == "Garage"; ++i) {
    // Sampled before each frame, since the frame that changes the scene takes the bar with it. The
    // loop's condition is tested first, so `mm` is used only while its scene is active. What
    // remains is the fill from just before the change.
    if (Image* bar = mm.Loading_Value.get()) last_fill = bar->fill_amount();
    frame();
  }
  ASSERT_EQ(engine->active_scene().name(), GetParam().scene);
  EXPECT_FLOAT_EQ(last_fill, 0.95f) << "the bar shows 0.95 as the scene is let in";

  // Five frames for the play to set itself up, before its first dialogs are tapped.
  run_until_scene("never", 5);
  tap("SteerChoice_button");
  tap("FirstDiaglog_okay");
  tap("PauseButton");
  // The pause stops game time, yet the next tap still has to work: the interface must not depend
  // on scaled time.
  EXPECT_EQ(Time::time_scale(), 0);
  tap("Pause_MainMenu");
  ASSERT_TRUE(run_until_scene("Garage"));
  frame();
  EXPECT_EQ(Time::time_scale(), 1) << "the menu runs again after a paused play";
  // Careers, free play and challenges give 1 for the button and 1 for leaving, so 2. The chapters
  // add the start button of their own screen, so 3.
  EXPECT_EQ(host.count("ButtonClickAD"), GetParam().through.empty() ? 2 : 3)
      << "one for the play button (and the chapter screen's start), one for leaving the play";
  EXPECT_EQ(host.count("ShowPauseAD"), 1);
}

// The last argument names each test after its button. Such names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Menu, EveryWayIntoPlay,
                         ::testing::Values(PlayWay{"CareerButton", "PlayScenes"},
                                           PlayWay{"ChaptersButton",
                                                   "PlayScenesMission",
                                                   {"Page1_Standart_Card", "CarsEL0", "StartPanel_Enter"}},
                                           PlayWay{"FreeButton", "PlayScenesFree"},
                                           PlayWay{"ChallengeButton", "PlayScenesChallance"}),
                         [](const auto& row) { return std::string(row.param.button); });

TEST_F(MenuSceneTest, TheFadeEndsWhenTheFirstFrameTookNoTime) {
  load("Garage");
  frame();
  auto& mm = must(career::MainMenuManager::instance, "menu manager");
  // Called directly instead of tapped: a tap would run two frames of normal length first, and the
  // 0 s frame would no longer be the first of the fade.
  mm.ButtonEvents("FreeMod");
  frame(0);  // the transition's first step sees a frame of 0 s
  // 120 frames are 2 s, far below the usual limit, so a fade that stands still fails quickly.
  EXPECT_TRUE(run_until_scene("PlayScenesFree", 120)) << "the fade took the 60 fps speed and ended";
}

TEST_F(MenuSceneTest, TheLanguageButtonChangesTheMenuAndThePlayThatFollows) {
  start_game();
  // The reference is kept across the language change, so the caption must be rewritten in place.
  Text& career = must(object("CareerButton_Caption").get_component<Text>(), "career caption");
  EXPECT_EQ(career.text, "工作") << "every creation of the menu stores Chinese";
  tap("SettingsButton");
  run_until_scene("never", 20);    // the dialog grows to its full size
  tap("Settings_LanguageButton");  // 4 -> 0
  EXPECT_EQ(career.text, "Career");
  EXPECT_EQ(must(object("Settings_SoundButton_Caption").get_component<Text>(), "sound").text, "On");
  EXPECT_EQ(must(object("Settings_LanguageButton_Caption").get_component<Text>(), "language").text, "English");
  tap("Settings_SaveClose");
  run_until_scene("never", 20);
  tap("CareerButton");
  // The play scene is loaded after the change and has to pick up the language by itself.
  ASSERT_TRUE(run_until_scene("PlayScenes"));
  frame();
  EXPECT_EQ(must(object("Pause_MainMenu_Caption").get_component<Text>(), "pause caption").text, "Main Menu");
}

TEST_F(MenuSceneTest, TheStatisticsShowTheTotalsOfThePlaysMade) {
  start_game();
  // Stored while the menu is already open, so the dialog has to read the totals when it is opened.
  SecurePrefs::SetInt(foundation::keys::TotalCustomer, 3);
  SecurePrefs::SetFloat(foundation::keys::TotalDrivingDis, 12.5f);
  SecurePrefs::SetInt(foundation::keys::TotalPlayTime, 3725);
  auto& mm = must(career::MainMenuManager::instance, "menu manager");
  // No car has this number; the statistics must open without depending on the car on show.
  mm.CurrentCarId = -1;
  SecurePrefs::SetInt(foundation::keys::language, 4);
  tap("StatsButton");
  EXPECT_LT(object("Diaglog_Stats").transform().local_scale().x, 1) << "the dialog grows";
  run_until_scene("never", 10);
  // An exact comparison: the growth has to end on 1 and not just near it.
  EXPECT_EQ(object("Diaglog_Stats").transform().local_scale().x, 1);
  EXPECT_EQ(must(mm.Stats_TotalCustomerText.get(), "customers").text, "总客户数 : <color=yellow>3</color>");
  EXPECT_EQ(must(mm.Stats_TotalDrivingDistanceText.get(), "distance").text,
            "总驾驶距离 : <color=yellow>0012.50 千米</color>");
  // 3725 s = 1 x 3600 + 2 x 60 + 5, shown as 01:02:05. The distance 12.5 is padded to 0012.50.
  EXPECT_EQ(must(mm.Stats_TotalPlayTimeText.get(), "time").text, "总游戏时间 : <color=yellow>01:02:05</color>");
}

TEST_F(MenuSceneTest, AShiftLeftForTheMenuCountsInTheStatistics) {
  start_game();
  SecurePrefs::SetInt(foundation::keys::language, 0);
  tap("CareerButton");
  ASSERT_TRUE(run_until_scene("PlayScenes"));
  run_until_scene("never", 5);
  tap("SteerChoice_button");
  tap("FirstDiaglog_okay");
  testing_support::run_seconds(*engine, 30);
  tap("PauseButton");
  tap("Pause_MainMenu");
  ASSERT_TRUE(run_until_scene("Garage"));
  frame();
  tap("StatsButton");
  const std::string time = object("Stats_TotalPlayTime").get_component<Text>()->text;
  // The text matches 30 to 39 seconds, which leaves room for the frames around the 30 s that were
  // run.
  EXPECT_NE(time.find("00:00:3"), std::string::npos) << time;
}

TEST_F(MenuSceneTest, TheNameTypedInTheFieldIsStoredAndShownOnTheCarsPlates) {
  start_game();
  auto& plate = must(object("ShowroomCar0").get_component<foundation::CarPlate>(), "plates");
  EXPECT_EQ(must(plate.FrontPlate.get(), "front plate").text(), "玩家");
  tap("NameText");
  // The starting name 玩家 has two characters, so two presses empty the field. Each must remove a
  // whole character and not a byte of its UTF-8 form.
  for (int i = 0; i < 2; ++i) {
    engine->input().feed_key("Backspace", true);
    frame();
    engine->input().feed_key("Backspace", false);
    frame();
  }
  engine->input().feed_text("Leyla");
  frame();
  // Return ends the typing; the stored name and the plate are checked after it.
  engine->input().feed_key("Return", true);
  frame();
  engine->input().feed_key("Return", false);
  frame();
  EXPECT_EQ(SecurePrefs::GetString(foundation::keys::PlayerName), "Leyla");
  EXPECT_EQ(must(plate.FrontPlate.get(), "front plate").text(), "Leyla");
}

TEST_F(MenuSceneTest, ExitAsksFirstThenGoesBackToTheStartScene) {
  start_game();
  tap("ExitButton");
  run_until_scene("never", 20);
  EXPECT_TRUE(object("Diaglog_Exit").active_self());
  tap("ExitNo");
  run_until_scene("never", 20);
  EXPECT_FALSE(object("Diaglog_Exit").active_self()) << "closing shrinks the dialog and hides it";
  tap("ExitButton");
  run_until_scene("never", 20);
  tap("ExitYes");
  // Five frames are enough here, so leaving for the start scene does not go through the long
  // loading fade.
  ASSERT_TRUE(run_until_scene("Start", 5));
  // The start scene's own bridge goes: the kept one stays the only one.
  frame();
  int bridges = 0;
  // Counts components and not names, so a second bridge under another name would be found too.
  for (GameObject* o : engine->all_objects()) bridges += o->get_component<host::AD>() ? 1 : 0;
  EXPECT_EQ(bridges, 1);
}

}  // namespace

namespace {

TEST_F(MenuSceneTest, TheRatingPromptComesFromTheThirdRunUntilTheGameIsRated) {
  // As if one run had been made before; the menu's start raises the stored count to 2, one short
  // of the prompt.
  PlainPrefs::SetInt(foundation::keys::GameCount, 1);
  start_game();  // this run is the second
  EXPECT_FALSE(object("RepotingScorePanel").active_self());

  // Setting the static back to 0 stands for a restart of the program, so the next menu counts as a
  // new run. The stored count goes from 2 to 3.
  career::MainMenuManager::GameCount = 0;  // a new run of the game
  start_game();
  ASSERT_TRUE(object("RepotingScorePanel").active_self()) << "the third run asks";
  tap("Rating_Close");
  EXPECT_FALSE(object("RepotingScorePanel").active_self());
  // Closing without rating starts the count again, so the prompt comes back after 0, 1, 2, 3.
  EXPECT_EQ(PlainPrefs::GetInt(foundation::keys::GameCount), 0);

  // Both statics are cleared for each run, as a fresh process would have them; the stored keys
  // carry over.
  for (int run = 0; run < 3; ++run) {
    career::RatingPrompt::ShownThisRun = false;
    career::MainMenuManager::GameCount = 0;
    start_game();
  }
  ASSERT_TRUE(object("RepotingScorePanel").active_self()) << "three runs after closing it asks again";
  tap("Rating_Rate");
  EXPECT_FALSE(object("RepotingScorePanel").active_self());
  EXPECT_EQ(SecurePrefs::GetInt(foundation::keys::Cash), 1000);
  // With both statics cleared again, just the stored state can keep the prompt closed.
  career::RatingPrompt::ShownThisRun = false;
  career::MainMenuManager::GameCount = 0;
  start_game();
  EXPECT_FALSE(object("RepotingScorePanel").active_self()) << "rated: never again";
}

}  // namespace
