/*
 * Runs the game manager inside a built play scene and checks what the player would see and what is
 * stored, from the placed car and its paint to the pause menu, the experience notices and the
 * customer conversation. Tests that depend on saved values write them to PlainPrefs or SecurePrefs
 * before Start(), because the scene reads them while it comes up; gm can be used only after that
 * call. They then act through the manager's methods, move time with frame() or seconds(), and read
 * labels, shown states, stores and the calls recorded by the fixture's statistics, camera and
 * advert objects.
 */
#include "foundation/game_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "foundation/saved_keys.hpp"
#include "platform/core/time.hpp"
#include "play_scene_fixture.hpp"

namespace foundation_test {
namespace {

namespace keys = foundation::keys;
using foundation::SteerMode;
using platform::Color32;
using platform::PlainPrefs;
using platform::SecurePrefs;

// --- Creation: the car -----------------------------------------------------------------------

struct PaintCase {
  const char* saved;  // "Color_Car1"; null for absent
  Color32 body;
};

class CarPaintTest : public PlaySceneTest, public ::testing::WithParamInterface<PaintCase> {};

// With no saved name, and also with "C1", the car gets 19, 225, 255; "Color11" gives 131, 131,
// 131. "Color99" has the right form but comes out white, not in the default paint. The reflection
// and specular colours stay at 255, 184, 30 in every case.
TEST_P(CarPaintTest, BodyAndLogoTakeTheSavedColourByTheNameRule) {
  SecurePrefs::SetInt(keys::SelectedCar, 1);
  if (GetParam().saved) SecurePrefs::SetString(keys::Color_Car(1), GetParam().saved);
  Start();
  GameObject* car = &of(gm->Vehicles[1]);
  for (const char* part : {"Body", "Taxi_Logo"}) {
    auto material = of(of(car->find_child(part)).get_component<platform::MeshRenderer>()).material();
    EXPECT_EQ(rgb(material->get_color("_Color")), GetParam().body) << part;
    EXPECT_EQ(rgb(material->get_color("_ReflectColor")), (Color32{255, 184, 30, 255})) << part;
    EXPECT_EQ(rgb(material->get_color("_SpecColor")), (Color32{255, 184, 30, 255})) << part;
  }
}

INSTANTIATE_TEST_SUITE_P(Names, CarPaintTest,
                         ::testing::Values(PaintCase{nullptr, {19, 225, 255, 255}},
                                           PaintCase{"C1", {19, 225, 255, 255}},
                                           PaintCase{"Color11", {131, 131, 131, 255}},
                                           PaintCase{"Color3", {0, 170, 255, 255}},
                                           PaintCase{"Color99", {255, 255, 255, 255}}));

TEST_F(PlaySceneTest, SelectedCarIsShownNamedAndHandedToItsUsers) {
  SecurePrefs::SetInt(keys::SelectedCar, 2);
  SecurePrefs::SetString(keys::PlayerName, "Sam");
  Start();
  for (int i = 0; i < kCars; ++i) EXPECT_EQ(of(gm->Vehicles[static_cast<std::size_t>(i)]).active_self(), i == 2);
  GameObject* car = &of(gm->Vehicles[2]);
  auto& plate = of(car->get_component<foundation::CarPlate>());
  EXPECT_EQ(of(plate.FrontPlate).text(), "Sam");
  EXPECT_EQ(of(plate.BackPlate).text(), "Sam");
  EXPECT_EQ(stats->cars, std::vector<std::string>{"Car2"});
  EXPECT_EQ(camera->cars, std::vector<std::string>{"Car2"});
  EXPECT_EQ(mb->CurrentVehicle.get(), car);
  EXPECT_EQ(gm->PlayerCar.get(), car);
  EXPECT_EQ(gm->PlayerName, "Sam");
  // Each car has its own material copy: the others keep theirs.
  auto other = of(of(of(gm->Vehicles[0]).find_child("Body")).get_component<platform::MeshRenderer>()).shared_material();
  EXPECT_EQ(rgb(other->color()), (Color32{255, 255, 255, 255}));
}

// A saved car index that is not in the scene's catalogue places the starter car, and says so.
class UnknownSelectedCarTest : public PlaySceneTest, public ::testing::WithParamInterface<int> {};

// The fallback has to be settled before the name, the paint and the car's users are handled, since
// all of them must get car 0 and not the saved index. That is why a paint is stored under car 0's
// own key.
TEST_P(UnknownSelectedCarTest, PlacesCarZeroAndLogsIt) {
  SecurePrefs::SetInt(keys::SelectedCar, GetParam());
  SecurePrefs::SetString(keys::PlayerName, "Sam");
  SecurePrefs::SetString(keys::Color_Car(0), "Color11");
  platform::Log::begin_capture();
  Start();
  const auto lines = platform::Log::end_capture();
  for (int i = 0; i < kCars; ++i) EXPECT_EQ(of(gm->Vehicles[static_cast<std::size_t>(i)]).active_self(), i == 0);
  GameObject* car = &of(gm->Vehicles[0]);
  EXPECT_EQ(stats->cars, std::vector<std::string>{"Car0"});
  EXPECT_EQ(camera->cars, std::vector<std::string>{"Car0"});
  EXPECT_EQ(mb->CurrentVehicle.get(), car);
  EXPECT_EQ(gm->PlayerCar.get(), car);
  EXPECT_EQ(of(of(car->get_component<foundation::CarPlate>()).FrontPlate).text(), "Sam");
  auto body = of(of(car->find_child("Body")).get_component<platform::MeshRenderer>()).material();
  EXPECT_EQ(rgb(body->get_color("_Color")), (Color32{131, 131, 131, 255})) << "painted as car 0";
  const std::string expected =
      "GameManager: selected car " + std::to_string(GetParam()) + " is not in this scene; placing car 0";
  EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
}

// The scene's cars are 0 to 2. The value 3 catches a bound that is off by one, -1 a missing lower
// bound, and the two limits an index calculation that would overflow.
INSTANTIATE_TEST_SUITE_P(Indices, UnknownSelectedCarTest,
                         ::testing::Values(3 /* one past the scene's three cars */, 10, -1,
                                           std::numeric_limits<int>::max(), std::numeric_limits<int>::min()));

TEST_F(PlaySceneTest, WithoutASettingsObjectTheTemplateMakesOneThatOutlivesTheScene) {
  Start();
  ASSERT_NE(foundation::GameSettingsInstanceOrg::instance, nullptr);
  GameObject& settings = foundation::GameSettingsInstanceOrg::instance->game_object();
  // Objects in the kept scene survive a scene load, so a later scene can find this same settings
  // object again.
  EXPECT_EQ(settings.scene(), &engine.kept_scene());
  EXPECT_FALSE(of(gm->FirstDiaglog).active_self());
  EXPECT_FALSE(of(gm->PedestrianDialog).active_self());
}

// --- First frame and the steering choice ---------------------------------------------------------

TEST_F(PlaySceneTest, FirstPlayAsksForSteeringAndTheBackKeyWaitsUntilTheHintIsClosed) {
  Start();
  EXPECT_TRUE(shown(gm->FirstSelectSteerPanel));
  EXPECT_FALSE(shown(gm->PausePanel));
  EXPECT_TRUE(shown(gm->Controls));

  // The open choice keeps the menu shut and time running, yet the advert call is still made, so
  // that call must not depend on the menu opening.
  press_back();
  EXPECT_FALSE(shown(gm->PausePanel));
  EXPECT_EQ(engine.time_scale(), 1);
  EXPECT_EQ(bridge.calls, std::vector<std::string>{"PauseAD"}) << "the advert bridge hears every pause";

  // Outside a pause the choice takes effect at once: 3 is stored, and of the driving controls
  // checked here only Control_HandbrakeLeft stays visible. Closing the choice then opens the hint
  // dialog.
  gm->SelectControl("tilt");
  EXPECT_EQ(PlainPrefs::GetInt(keys::SteerMode), 3);
  EXPECT_EQ(gm->_SteerMode, SteerMode::Tilt);
  EXPECT_FALSE(shown(gm->Control_Right));
  EXPECT_FALSE(shown(gm->Control_Left));
  EXPECT_FALSE(shown(gm->Control_SteeringWheel));
  EXPECT_FALSE(shown(gm->Control_Handbrake));
  EXPECT_TRUE(shown(gm->Control_HandbrakeLeft));
  EXPECT_FALSE(shown(gm->FirstSelectSteerPanel));
  EXPECT_TRUE(shown(gm->FirstDiaglog));

  press_back();
  EXPECT_FALSE(shown(gm->PausePanel)) << "the hint dialog also keeps the pause menu closed";
  gm->ButtonEvents("FirstDiaglog_okay");
  EXPECT_FALSE(shown(gm->FirstDiaglog));
  press_back();
  EXPECT_TRUE(shown(gm->PausePanel));
  EXPECT_EQ(engine.time_scale(), 0);
  press_back();
  EXPECT_FALSE(shown(gm->PausePanel));
  EXPECT_EQ(engine.time_scale(), 1);
}

TEST_F(PlaySceneTest, LaterPlaysSkipTheChoiceAndFillThePlayLabelsInTheSavedLanguage) {
  PlainPrefs::SetInt(keys::SteerMode, 2);
  SecurePrefs::SetInt(keys::language, 3);
  SecurePrefs::SetInt(keys::XP, 1234);
  Start();
  EXPECT_FALSE(shown(gm->FirstSelectSteerPanel));
  EXPECT_EQ(lm->CurLanguage, 3);
  EXPECT_EQ(of(lm->Pause_Title).text, "Pausiert");
  // The experience label does not follow the language: with German set, 1234 still gets the suffix
  // that the other tests expect.
  EXPECT_EQ(of(gm->XPText).text, "1234 经验");
}

struct SteerCase {
  int stored;
  SteerMode mode;
  // buttons stands for Control_Right and Control_Left together; handbrake_tilt is
  // Control_HandbrakeLeft, which tilt mode shows in place of Control_Handbrake.
  bool buttons, wheel, handbrake, handbrake_tilt;
};

class SteerModeTest : public PlaySceneTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteerModeTest, StoredModeShowsItsControls) {
  const SteerCase& c = GetParam();
  PlainPrefs::SetInt(keys::SteerMode, c.stored);
  Start();
  EXPECT_EQ(gm->_SteerMode, c.mode);
  EXPECT_TRUE(shown(gm->Controls));
  EXPECT_EQ(shown(gm->Control_Right), c.buttons);
  EXPECT_EQ(shown(gm->Control_Left), c.buttons);
  EXPECT_EQ(shown(gm->Control_SteeringWheel), c.wheel);
  EXPECT_EQ(shown(gm->Control_Handbrake), c.handbrake);
  EXPECT_EQ(shown(gm->Control_HandbrakeLeft), c.handbrake_tilt);
}

// A stored value outside 1-3 leaves the controls as the scene has them (all shown here).
INSTANTIATE_TEST_SUITE_P(Modes, SteerModeTest,
                         ::testing::Values(SteerCase{1, SteerMode::Steer, false, true, true, false},
                                           SteerCase{2, SteerMode::Button, true, false, true, false},
                                           SteerCase{3, SteerMode::Tilt, false, false, false, true},
                                           SteerCase{7, SteerMode::Steer, true, true, true, true}));

TEST_F(PlaySceneTest, UnknownChoiceStoresNothingButStillClosesTheChoice) {
  Start();
  gm->SelectControl("joystick");
  EXPECT_EQ(PlainPrefs::GetInt(keys::SteerMode), 0);
  EXPECT_FALSE(shown(gm->FirstSelectSteerPanel));
  EXPECT_TRUE(shown(gm->FirstDiaglog));
}

// --- Pause menu ----------------------------------------------------------------------------------

TEST_F(PlaySceneTest, PauseMenuShowsTheChosenModeAndAppliesAChangeOnResume) {
  PlainPrefs::SetInt(keys::SteerMode, 1);
  Start();
  gm->Pause();
  EXPECT_EQ(rgb(of(gm->Pause_Control1).color), (Color32{25, 192, 255, 255}));
  EXPECT_EQ(rgb(of(gm->Pause_Control2).color), (Color32{255, 255, 255, 255}));
  // During a pause the choice moves the highlight at once but leaves the driving controls alone.
  // The second Pause() call resumes the game, and that is the step that swaps the wheel for the
  // buttons.
  gm->SelectControl("button");
  EXPECT_EQ(rgb(of(gm->Pause_Control2).color), (Color32{25, 192, 255, 255}));
  EXPECT_EQ(rgb(of(gm->Pause_Control1).color), (Color32{255, 255, 255, 255}));
  EXPECT_TRUE(shown(gm->Control_SteeringWheel)) << "a mode chosen while paused waits for the resume";
  EXPECT_TRUE(shown(gm->PausePanel));
  gm->Pause();
  EXPECT_FALSE(shown(gm->Control_SteeringWheel));
  EXPECT_TRUE(shown(gm->Control_Right));
  EXPECT_EQ(gm->_SteerMode, SteerMode::Button);
}

// Captions of the sound button for one language. Null words mark a language for which the caption
// must stay as it was.
struct SoundWords {
  int language;
  const char* off;
  const char* on;
};

class PauseSoundTest : public PlaySceneTest, public ::testing::WithParamInterface<SoundWords> {};

TEST_P(PauseSoundTest, SoundButtonShowsRedOffOrGreenOnAndSetsTheVolume) {
  PlainPrefs::SetInt(keys::SteerMode, 1);
  // The stored flag is inverted: 1 means sound off, so the menu opens with the red button and
  // volume 0.
  PlainPrefs::SetInt(keys::sounds, 1);
  SecurePrefs::SetInt(keys::language, GetParam().language);
  Start();
  of(gm->Pause_SoundText).text = "scene";
  gm->Pause();
  EXPECT_EQ(rgb(of(gm->Pause_Sound).color), (Color32{255, 43, 43, 255}));
  EXPECT_EQ(platform::AudioListener::volume(), 0);
  // The click turns the stored 1 into 0, which gives the green button and volume 1. A second click
  // brings the off caption back.
  gm->ButtonEvents("PauseSound");
  EXPECT_EQ(PlainPrefs::GetInt(keys::sounds), 0);
  EXPECT_EQ(rgb(of(gm->Pause_Sound).color), (Color32{9, 255, 42, 255}));
  EXPECT_EQ(platform::AudioListener::volume(), 1);
  if (GetParam().on) {
    EXPECT_EQ(of(gm->Pause_SoundText).text, GetParam().on);
    gm->ButtonEvents("PauseSound");
    EXPECT_EQ(of(gm->Pause_SoundText).text, GetParam().off);
  } else {
    EXPECT_EQ(of(gm->Pause_SoundText).text, "scene") << "a language outside 0-4 leaves the caption";
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, PauseSoundTest,
                         ::testing::Values(SoundWords{0, "Off", "On"}, SoundWords{1, "Kapalı", "Açık"},
                                           SoundWords{2, "выключено", "включен"}, SoundWords{3, "aus", "aktiviert"},
                                           SoundWords{4, "关", "开"}, SoundWords{6, nullptr, nullptr}));

TEST_F(PlaySceneTest, MainMenuTellsTheAdvertsSavesTheStatisticsAndLeavesForTheGarage) {
  Start();
  gm->ButtonEvents("NotAnEvent");
  EXPECT_TRUE(bridge.calls.empty());
  gm->ButtonEvents("MainMenu");
  EXPECT_EQ(bridge.calls, std::vector<std::string>{"ButtonClickAD"});
  EXPECT_EQ(stats->saves, 1);
  EXPECT_TRUE(shown(gm->LoadingMenu));
  // The scene change waits for the next frame, so the play scene's own objects are checked before
  // it. After it they are gone with their scene.
  frame();
  EXPECT_EQ(engine.active_scene().name(), "Garage");
}

TEST_F(PlaySceneTest, WithoutAnAdvertBridgePauseOnlyLogs) {
  foundation::AdvertBridge::set_instance(nullptr);
  PlainPrefs::SetInt(keys::SteerMode, 1);
  Start();
  platform::Log::begin_capture();
  gm->Pause();
  auto lines = platform::Log::end_capture();
  EXPECT_EQ(lines, std::vector<std::string>{"对象为空  'AD' "});
  EXPECT_TRUE(shown(gm->PausePanel));
}

// --- Experience ------------------------------------------------------------------------------------

TEST_F(PlaySceneTest, ALossNeverTakesExperienceBelowZeroAndShowsInRed) {
  SecurePrefs::SetInt(keys::XP, 30);
  Start();
  // 30 - 80 would be -50, so the total stops at 0. The notice still shows the full -80, not the 30
  // that could be taken.
  gm->DisplayAddXP(-80, "Red light");
  EXPECT_EQ(SecurePrefs::GetInt(keys::XP), 0);
  EXPECT_EQ(gm->lastXP, 0);
  EXPECT_EQ(xpText->text, "-80 经验\nRed light");
  EXPECT_EQ(rgb(xpText->color), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(of(gm->XPText).text, "0 经验");
  EXPECT_TRUE(shown(mb->AddXPText));
  // The gain counts from the clamped 0, giving 450 and not 400, and it must also reset the red
  // colour.
  gm->DisplayAddXP(450, "Customer");
  EXPECT_EQ(SecurePrefs::GetInt(keys::XP), 450);
  EXPECT_EQ(xpText->text, "+450 经验\nCustomer");
  EXPECT_EQ(rgb(xpText->color), (Color32{255, 255, 255, 255}));
}

TEST_F(PlaySceneTest, ASecondGainWithinTwoSecondsReplacesTheNoticeAndItsTimer) {
  Start();
  gm->DisplayAddXP(20, "Green light");
  // Counted from the first gain, its notice would end at 2.0 s, while the second, shown at 1.5 s,
  // ends at 3.5 s. The checks fall at 2.5 s, between the two ends, and at 3.6 s, just after the
  // later one.
  seconds(1.5);
  gm->DisplayAddXP(450, "Customer");
  EXPECT_EQ(xpText->text, "+450 经验\nCustomer");
  seconds(1.0);  // the first notice's time is up, the second's is not
  EXPECT_TRUE(shown(mb->AddXPText));
  EXPECT_TRUE(gm->IsXPNoticeRunning());
  seconds(1.1);
  EXPECT_FALSE(shown(mb->AddXPText));
  EXPECT_FALSE(gm->IsXPNoticeRunning());
  EXPECT_EQ(SecurePrefs::GetInt(keys::XP), 470);
}

// --- Customer conversation -------------------------------------------------------------------------

class ConversationTest : public PlaySceneTest {
 protected:
  // Gives the first fourteen pairs the same text, because the manager picks one at random and a
  // test cannot know which. Question 15 gets a text of its own, so picking it would show. The
  // casts write through the const references into the manager's own strings, so Start() must have
  // run first.
  void SetLines(const std::string& question, const std::string& answer) {
    for (int k = 1; k <= 14; ++k) {
      const_cast<std::string&>(gm->Question(k)) = question;
      const_cast<std::string&>(gm->Answer(k)) = answer;
    }
    const_cast<std::string&>(gm->Question(15)) = "never asked";
  }
  platform::Vec3 box() const { return of(gm->PedestrianDialog).transform().local_position(); }
};

TEST_F(ConversationTest, QuestionWithTheDriversNameSlidesInThenTheAnswerWithTheDriversPicture) {
  SecurePrefs::SetString(keys::PlayerName, "Sam");
  PlainPrefs::SetInt(keys::SteerMode, 1);
  Start();
  SetLines("Hi *, is * your real name?", "It is!");
  const double begin = engine.time();
  gm->OnGetPedestrian(3);
  EXPECT_TRUE(shown(gm->PedestrianDialog));
  EXPECT_EQ(of(gm->PedestrianText).text, "Hi Sam, is Sam your real name?");
  // The slide takes its first step at once, from the hidden place.
  EXPECT_LT(box().y, 516.0f);
  EXPECT_GT(box().y, 460.0f);
  EXPECT_EQ(box().x, 524.0f);
  EXPECT_NE(of(gm->PedestrianImage).sprite, gm->PedestrianAvatarSpritePlayer);

  double shownAt = -1, answerAt = -1, hiddenAt = -1;
  // The limit of 10 s ends the loop if the dialog never closes; the time checks below then fail
  // and the test does not hang.
  while (shown(gm->PedestrianDialog) && engine.time() - begin < 10) {
    frame();
    const double t = engine.time() - begin;
    if (shownAt < 0 && box() == foundation::GameManager::kDialogShown) shownAt = t;
    if (answerAt < 0 && of(gm->PedestrianText).text == "It is!") {
      answerAt = t;
      EXPECT_GT(box().y, 460.0f) << "the answer starts from above the screen";
      EXPECT_EQ(of(gm->PedestrianImage).sprite, gm->PedestrianAvatarSpritePlayer);
    }
  }
  hiddenAt = engine.time() - begin;
  EXPECT_NEAR(shownAt, 0.17, 0.02);
  // Slide in 0.17, hold 3, slide out 0.17, gap 0.1: the answer appears at 3.44 s. Its own slides
  // and hold take another 3.34 s, so the dialog is hidden at about 6.78 s.
  EXPECT_NEAR(answerAt, 0.17 + 3 + 0.17 + 0.1, 0.06);
  EXPECT_NEAR(hiddenAt, 2 * (0.17 + 3 + 0.17) + 0.1, 0.1);
  EXPECT_FALSE(gm->IsConversationRunning());
}

TEST_F(ConversationTest, AQuestionWithoutAStarIsShownUnchanged) {
  SecurePrefs::SetString(keys::PlayerName, "Sam");
  Start();
  SetLines("Busy day?", "Always.");
  gm->OnGetPedestrian(0);
  EXPECT_EQ(of(gm->PedestrianText).text, "Busy day?");
}

TEST_F(ConversationTest, EachNewCustomerRestartsTheConversationFromOneOfTheFirstFourteenPairs) {
  Start();
  for (int k = 1; k <= 15; ++k) const_cast<std::string&>(gm->Question(k)) = "Q" + std::to_string(k);
  std::set<std::string> seen;
  // If the 14 pairs are equally likely, the chance that 400 draws miss one is about 14 *
  // (13/14)^400, far below one in a billion, so expecting exactly 14 texts is a stable check.
  for (int i = 0; i < 400; ++i) {
    gm->OnGetPedestrian(i);
    seen.insert(of(gm->PedestrianText).text);
    // A single frame is shorter than a slide, so the next call always arrives while a conversation
    // is still running.
    frame();
  }
  EXPECT_EQ(seen.size(), 14u);
  EXPECT_EQ(seen.count("Q15"), 0u);
  EXPECT_EQ(box().y < 516.0f, true) << "the running slide was replaced, not stacked";
}

TEST_F(ConversationTest, PausedGameFreezesTheSlide) {
  PlainPrefs::SetInt(keys::SteerMode, 1);
  Start();
  gm->OnGetPedestrian(1);
  gm->Pause();
  const platform::Vec3 at = box();
  seconds(1.0);
  // One frame of half a second is longer than the whole 0.17 s slide, so a slide that ran on
  // unscaled time would reach its end here.
  engine.run_frame(0.5f);
  EXPECT_EQ(box(), at);
  gm->Pause();
  seconds(0.5);
  EXPECT_EQ(box(), foundation::GameManager::kDialogShown);
}

// --- Gear and grip brake ----------------------------------------------------------------------------

TEST_F(PlaySceneTest, GearChangeTurnsTheParkingSensor) {
  Start();
  // true selects reverse, and the sensor's flag has the opposite sense, so it has to turn false.
  gm->OnChangedGear(true);
  EXPECT_FALSE(features->parking_isForward);
  EXPECT_TRUE(gm->IsReverseSelected());
  gm->OnChangedGear(false);
  EXPECT_TRUE(features->parking_isForward);
}

}  // namespace
}  // namespace foundation_test
