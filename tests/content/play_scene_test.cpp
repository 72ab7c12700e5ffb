/*
 * Loads the play scenes through the shared fixture and checks what stands in them once some frames
 * have run. One test repeats for each row of the scene table, another reads that table without an
 * engine, and the rest load "PlayScenes" to follow the selected car, the drive on the pedals and
 * the references held by the managers. Saved values are written before the load, because the scene
 * picks them up as it starts. The singletons are looked up after it, and must turns a missing one
 * into a failure with its name.
 */
#include "content/play/play_scene.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/cars/car_model.hpp"
#include "content/play/play_follow_camera.hpp"
#include "content/play/play_scene_settings.hpp"
#include "foundation/car_plate.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/game_settings_instance_org.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/saved_keys.hpp"
#include "navigation/mini_map_camera.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "play_fixture.hpp"

using namespace platform;
using play_test::must;
using play_test::PlaySceneTest;

namespace {

// Joins the fixture to a parameter that is a whole settings row, so each scene gets its own SetUp,
// with a fresh data folder and engine, and GetParam() gives the values to compare with.
class EveryPlayScene : public PlaySceneTest, public ::testing::WithParamInterface<content::PlaySceneSettings> {};

TEST_P(EveryPlayScene, BuildsAndRunsWithoutComplaint) {
  // Capture starts before the load, so that lines logged while the scene is being built count as
  // much as those from the 120 frames after it.
  Log::begin_capture();
  load(GetParam().name);
  testing_support::run_frames(*engine, 120);
  std::vector<std::string> lines = Log::end_capture();
  // ADD_FAILURE does not stop the test, so one run reports every stray line and still goes on to
  // the checks below.
  for (const std::string& line : lines) {
    if (line != "CarPerformance") ADD_FAILURE() << "logged: " << line;  // the tuning's diagnostic line is expected
  }
  EXPECT_EQ(engine->active_scene().name(), GetParam().name);
  EXPECT_EQ(engine->active_scene().build_index(), GetParam().build_index);

  // The objects that scripts and other components find by name.
  for (const char* name :
       {"GameManager", "MobileButtons", "LanguageManager", "Vehicles", "TrafficSystemPelo", "TrafficSystemReady",
        "PausePanel", "FirstSelectSteerPanel", "Countdown", "MiniMap", "MiniMapCamera", "Main Camera"}) {
    // The list holds TrafficSystemPelo, which the last check of this test expects to be switched
    // off, so the search by name has to reach inactive objects too.
    EXPECT_NE(engine->find(name), nullptr) << name;
  }
  auto& gm = must(foundation::GameManager::instance, "GameManager");
  EXPECT_EQ(gm.Vehicles.size(), 10u);
  EXPECT_TRUE(gm.Test_GameSettingsInstancePrefab);
  // A scene started on its own made the settings object from its template, with the catalogue.
  auto& settings = must(foundation::GameSettingsInstanceOrg::instance, "settings object");
  // This one is an ASSERT because the next line reads element 9, which a shorter list does not
  // have.
  ASSERT_EQ(settings.Cars.size(), 10u);
  EXPECT_EQ(settings.Cars[9].Power, 420);
  // The graphics level (medium by default) picks the full traffic set-up.
  EXPECT_TRUE(must(gm.TrafficSystemReady.get(), "TrafficSystemReady").active_self());
  // The two traffic systems exclude each other: exactly one is active, and the graphics level
  // decides which.
  EXPECT_FALSE(must(gm.TrafficSystemPelo.get(), "TrafficSystemPelo").active_self());
}

// The last argument names each run after its scene, such as
// "Scenes/EveryPlayScene.BuildsAndRunsWithoutComplaint/PlayScenesFree". GoogleTest wants these
// names unique and made of letters, digits and underscores, so a scene name with a space or a dash
// could not be used as it stands.
INSTANTIATE_TEST_SUITE_P(Scenes, EveryPlayScene, ::testing::ValuesIn(content::kPlayScenes),
                         [](const auto& row) { return std::string(row.param.name); });

// A plain TEST, since the table is constant data and needs neither an engine nor a data folder.
TEST(PlaySceneSettings, FourScenesEachOfItsOwnKind) {
  // Sets drop duplicates, so two rows with the same index, or the same three flags, leave a set
  // smaller than the table and fail the counts below.
  std::set<int> indices;
  std::set<std::tuple<bool, bool, bool>> kinds;
  for (const content::PlaySceneSettings& s : content::kPlayScenes) {
    indices.insert(s.build_index);
    kinds.insert({s.isFreeMod, s.isChaptter, s.isChallanceMod});
    // Compares addresses: the lookup must hand back the table's own row, not an equal copy. Two
    // rows with one name would fail here as well, because a name can lead to just one of them.
    EXPECT_EQ(content::play_scene_settings(s.name), &s);
  }
  EXPECT_EQ(indices, (std::set<int>{2, 3, 4, 5}));  // 0 is the start scene, 1 the menu's
  // Three flags allow eight combinations. The scenes use four: none set for the standard play, and
  // each flag alone for the other three.
  EXPECT_EQ(kinds.size(), 4u);
  const auto* standard = content::play_scene_settings("PlayScenes");
  const auto* free_play = content::play_scene_settings("PlayScenesFree");
  const auto* challenge = content::play_scene_settings("PlayScenesChallance");
  const auto* mission = content::play_scene_settings("PlayScenesMission");
  // Stops the test before the lines below would read through a null row.
  ASSERT_TRUE(standard && free_play && challenge && mission);
  EXPECT_FALSE(standard->isFreeMod || standard->isChaptter || standard->isChallanceMod);
  EXPECT_TRUE(free_play->isFreeMod && !free_play->isChaptter && !free_play->isChallanceMod);
  EXPECT_TRUE(challenge->isChallanceMod && !challenge->isFreeMod && !challenge->isChaptter);
  EXPECT_TRUE(mission->isChaptter && !mission->isFreeMod && !mission->isChallanceMod);
  // A name outside the table gives null, even when, like "Garage", it belongs to a scene that
  // exists.
  EXPECT_EQ(content::play_scene_settings("Garage"), nullptr);
}

TEST_F(PlaySceneTest, OnlyTheSelectedCarShowsWithThePlayersNameOnItsPlates) {
  // All three values must be stored before the load. The colour's key is made from the car's
  // number, so the 3 in Color_Car(3) has to match the selected car or the paint check below would
  // look at a car without a saved colour.
  SecurePrefs::SetInt(foundation::keys::SelectedCar, 3);
  SecurePrefs::SetString(foundation::keys::PlayerName, "Leyla");
  SecurePrefs::SetString(foundation::keys::Color_Car(3), "Color8");
  load("PlayScenes");
  testing_support::run_frames(*engine, 5);
  auto& gm = must(foundation::GameManager::instance, "GameManager");
  // The loop and the direct reads of cars 2 and 3 rely on this size, hence ASSERT.
  ASSERT_EQ(gm.Vehicles.size(), 10u);
  for (std::size_t i = 0; i < gm.Vehicles.size(); ++i) {
    // Comparing with i == 3 checks both sides at once: car 3 must be on and each of the other nine
    // off.
    EXPECT_EQ(must(gm.Vehicles[i].get(), "car").active_self(), i == 3) << "car " << i;
  }
  GameObject& car = must(gm.Vehicles[3].get(), "car 3");
  // Identity, not equality: the manager, the HUD and both cameras must refer to this very object,
  // or the pedals and the view would belong to different cars.
  EXPECT_EQ(gm.PlayerCar.get(), &car);
  EXPECT_EQ(must(foundation::MobileButtons::instance, "MobileButtons").CurrentVehicle.get(), &car);
  auto& plate = must(car.get_component<foundation::CarPlate>(), "CarPlate");
  EXPECT_EQ(must(plate.FrontPlate.get(), "front plate").text(), "Leyla");
  EXPECT_EQ(must(plate.BackPlate.get(), "back plate").text(), "Leyla");
  // Painted in the saved colour; the other cars keep their own paint.
  auto paint_of = [](GameObject& c) {
    // Paint is read from the material of the child that car_parts::Body names, so a car without
    // that child or its renderer fails by name rather than with a crash.
    GameObject& body = must(c.find_child(content::car_parts::Body), "Body");
    return must(body.get_component<MeshRenderer>(), "Body renderer").shared_material()->color();
  };
  // Turned into bytes first, so that the colours compare exactly and not as floating-point
  // channels.
  EXPECT_EQ(Color32::from(paint_of(car)), (Color32{255, 26, 0, 255}));
  // Guards against paint leaking between cars: if the colour were written to a material that the
  // cars share, car 2 would show it too.
  EXPECT_NE(Color32::from(paint_of(must(gm.Vehicles[2].get(), "car 2"))), (Color32{255, 26, 0, 255}));

  // The cameras follow the car on show.
  auto& follow = must(object("Main Camera").get_component<content::PlayFollowCamera>(), "follow camera");
  EXPECT_EQ(follow.Car(), &car);
  EXPECT_EQ(must(navigation::MiniMapCamera::instanca.get(), "minimap camera")._car.get(), &car);
  // Puts the camera's position into the car's own frame, so the limits hold whichever way the car
  // faces. Forward is positive z there: a camera six units behind the car has z = -6 and passes
  // the limit of -3.
  Vec3 behind = car.transform().inverse_transform_point(object("Main Camera").transform().position());
  EXPECT_LT(behind.z, -3);
  EXPECT_GT(behind.y, 1);
}

TEST_F(PlaySceneTest, TheTaxiDrivesUpTheStreetOnTheGasPedal) {
  // Stored before the load like the other settings, so that the scene starts with a steering mode
  // already chosen.
  PlainPrefs::SetInt(foundation::keys::SteerMode, 1);
  load("PlayScenes");
  GameObject& car = must(must(foundation::GameManager::instance, "GameManager").PlayerCar.get(), "player car");
  // The grip brake holds the car for the first two seconds; it stays put on the road meanwhile.
  testing_support::run_seconds(*engine, 2.5);
  start_engine();
  // Taken after the wait and the engine start, so that settling on the road is not counted as
  // driving. Both vectors are copies: the heading stays the one at the start even if the car turns
  // later.
  Vec3 start = car.transform().position();
  Vec3 heading = car.transform().forward();
  EXPECT_LT(std::abs(start.y), 0.3f);
  auto& drivetrain = must(car.get_component<VehicleDrivetrain>(), "drivetrain");
  EXPECT_LT(std::abs(drivetrain.speed()), 0.5f);

  engine->input().feed_key("W", true);  // the key that holds the HUD's gas pedal
  // A fed key stays down until it is fed again with false, so the pedal is held for the whole five
  // seconds.
  testing_support::run_seconds(*engine, 5);
  Vec3 moved = car.transform().position() - start;
  // The dot product keeps just the part of the way that runs along the first heading, so sliding
  // sideways does not count as progress.
  EXPECT_GT(dot(moved, heading), 5.0f);
  // The cross product of up and the heading points sideways. With heading (0, 0, 1) it is (1, 0,
  // 0), so a move of (0.4, 0, 9) is 9 along the street and 0.4 across it, and passes both limits.
  EXPECT_LT(std::abs(dot(moved, cross(Vec3::up(), heading))), 1.5f) << "stays in its lane";
  EXPECT_GT(drivetrain.speed_kmh(), 10);
  // For two unit vectors the dot product is the cosine of the angle between them: 0.95 allows a
  // tilt of about 18 degrees.
  EXPECT_GT(dot(car.transform().up(), Vec3::up()), 0.95f) << "on its wheels";

  // The gas has to be released first, or the engine would go on pulling against the handbrake.
  engine->input().feed_key("W", false);
  engine->input().feed_key("Space", true);  // the handbrake button
  testing_support::run_seconds(*engine, 4);
  // The absolute value lets the car roll slightly either way, but a car driving backwards fails.
  EXPECT_LT(std::abs(drivetrain.speed_kmh()), 3);
}

TEST_F(PlaySceneTest, EveryManagerFieldIsWired) {
  // The language is saved before the load, because the labels checked at the end are expected in
  // it after a single frame.
  SecurePrefs::SetInt(foundation::keys::language, 3);
  load("PlayScenes");
  testing_support::run_frames(*engine, 1);
  auto& gm = must(foundation::GameManager::instance, "GameManager");
  using GM = foundation::GameManager;
  // Panels carry their field's name; the steering controls are shared with the HUD registry and
  // carry its names.
  struct Row {
    const char* name;
    // A pointer to a member of GameManager: the table is independent of any one manager, and
    // gm.*row.field picks the reference out of the running one.
    GM::ObjectRef GM::*field;
    // True where the object must also carry the field's name. Rows with false are checked for
    // presence alone, since their objects go by other names.
    bool named;
  };
  // A new object field of the manager is covered once it has a row here; nothing finds it by
  // itself.
  const Row objects[] = {{"PlayerCar", &GM::PlayerCar, false},
                         {"PedestrianDialog", &GM::PedestrianDialog, true},
                         {"TrafficSystemPelo", &GM::TrafficSystemPelo, true},
                         {"TrafficSystemReady", &GM::TrafficSystemReady, true},
                         {"LoadingMenu", &GM::LoadingMenu, true},
                         {"FirstSelectSteerPanel", &GM::FirstSelectSteerPanel, true},
                         {"PausePanel", &GM::PausePanel, true},
                         {"Controls", &GM::Controls, true},
                         {"Control_Right", &GM::Control_Right, false},
                         {"Control_Left", &GM::Control_Left, false},
                         {"Control_Handbrake", &GM::Control_Handbrake, false},
                         {"Control_HandbrakeLeft", &GM::Control_HandbrakeLeft, false},
                         {"Control_SteeringWheel", &GM::Control_SteeringWheel, false},
                         {"FirstDiaglog", &GM::FirstDiaglog, true}};
  for (const Row& row : objects) {
    GameObject* o = (gm.*row.field).get();
    EXPECT_NE(o, nullptr) << row.name;
    // A missing object has already been reported above. The guard keeps the loop going to the next
    // row without reading a name through null.
    if (o && row.named) {
      EXPECT_EQ(o->name(), row.name);
    }
  }
  EXPECT_TRUE(gm.PedestrianText && gm.PedestrianImage && gm.PedestrianAvatarSpritePlayer);
  EXPECT_TRUE(gm.Pause_Control1 && gm.Pause_Control2 && gm.Pause_Control3 && gm.Pause_Sound && gm.Pause_SoundText);
  EXPECT_TRUE(gm.XPText);
  EXPECT_TRUE(gm.PS);
  // Questions and answers are numbered from 1 to 15, not from 0.
  for (int k = 1; k <= 15; ++k) {
    EXPECT_FALSE(gm.Question(k).empty()) << k;
    EXPECT_FALSE(gm.Answer(k).empty()) << k;
  }

  auto& mb = must(foundation::MobileButtons::instance, "MobileButtons");
  using MB = foundation::MobileButtons;
  // The same scheme for the HUD registry. These rows ask just whether the reference is set, and
  // the text in each pair serves as the failure message.
  const std::pair<const char*, MB::ObjectRef MB::*> hud_objects[] = {{"MainCamera", &MB::MainCamera},
                                                                     {"gasButton", &MB::gasButton},
                                                                     {"leftButton", &MB::leftButton},
                                                                     {"rightButton", &MB::rightButton},
                                                                     {"steeringWheel", &MB::steeringWheel},
                                                                     {"handbrakeButton", &MB::handbrakeButton},
                                                                     {"handbrakeButton2", &MB::handbrakeButton2},
                                                                     {"Loading", &MB::Loading},
                                                                     {"LoadingBar", &MB::LoadingBar},
                                                                     {"Taximeter", &MB::Taximeter},
                                                                     {"TaximeterKM", &MB::TaximeterKM},
                                                                     {"TaximeterMoney", &MB::TaximeterMoney},
                                                                     {"MissionCompleted", &MB::MissionCompleted},
                                                                     {"ControlsButton", &MB::ControlsButton},
                                                                     {"GameOver", &MB::GameOver},
                                                                     {"AddSecondText", &MB::AddSecondText},
                                                                     {"AddCashText", &MB::AddCashText},
                                                                     {"AddXPText", &MB::AddXPText},
                                                                     {"MissionPanel", &MB::MissionPanel},
                                                                     {"RedLightPanel", &MB::RedLightPanel},
                                                                     {"CrashtPanel", &MB::CrashtPanel},
                                                                     {"CrashtPanelScript", &MB::CrashtPanelScript},
                                                                     {"MaxSpeed", &MB::MaxSpeed},
                                                                     {"MaxSpeedScript", &MB::MaxSpeedScript},
                                                                     {"SaffetyPanel", &MB::SaffetyPanel},
                                                                     {"SaffetyP", &MB::SaffetyP},
                                                                     {"Phone", &MB::Phone},
                                                                     {"RedPanel", &MB::RedPanel},
                                                                     {"CurrentVehicle", &MB::CurrentVehicle}};
  for (const auto& [name, field] : hud_objects) EXPECT_TRUE(mb.*field) << name;
  // A table of its own because these fields have another type, TextRef, and one array holds member
  // pointers of a single type.
  const std::pair<const char*, MB::TextRef MB::*> hud_texts[] = {{"GameOver_TotalKM", &MB::GameOver_TotalKM},
                                                                 {"GameOver_TotalPay", &MB::GameOver_TotalPay},
                                                                 {"GameOver_Time", &MB::GameOver_Time},
                                                                 {"Countdown", &MB::Countdown},
                                                                 {"RedLightText", &MB::RedLightText},
                                                                 {"StatRed", &MB::StatRed},
                                                                 {"StatCrash", &MB::StatCrash},
                                                                 {"MaxSpeedText", &MB::MaxSpeedText},
                                                                 {"StatSpeed", &MB::StatSpeed},
                                                                 {"SaffetyText", &MB::SaffetyText},
                                                                 {"StatSaffety", &MB::StatSaffety},
                                                                 {"CrashText", &MB::CrashText},
                                                                 {"GameOver_CustomerText", &MB::GameOver_CustomerText}};
  for (const auto& [name, field] : hud_texts) EXPECT_TRUE(mb.*field) << name;

  // The play labels, in the saved language (German here).
  auto& lm = must(foundation::LanguageManager::instance, "LanguageManager");
  using LM = foundation::LanguageManager;
  // The order matters for one row: the last check of this test takes labels[1] to be Pause_Title.
  const std::pair<const char*, LM::Label LM::*> labels[] = {{"LoadingText2", &LM::LoadingText2},
                                                            {"Pause_Title", &LM::Pause_Title},
                                                            {"Pause_SteeringMode", &LM::Pause_SteeringMode},
                                                            {"Pause_Sound", &LM::Pause_Sound},
                                                            {"Pause_Resume", &LM::Pause_Resume},
                                                            {"Pause_MainMenu", &LM::Pause_MainMenu},
                                                            {"ChooseSteeringMode", &LM::ChooseSteeringMode},
                                                            {"GameOver_Title", &LM::GameOver_Title},
                                                            {"GameOver_MainMenu", &LM::GameOver_MainMenu},
                                                            {"FirstDialog_Title", &LM::FirstDialog_Title},
                                                            {"FirstDialog_Body", &LM::FirstDialog_Body}};
  for (const auto& [name, field] : labels) {
    Text* t = (lm.*field).get();
    // ASSERT here, unlike in the tables above, because the next line reads the text through the
    // pointer.
    ASSERT_NE(t, nullptr) << name;
    EXPECT_FALSE(t->text.empty()) << name;
  }
  EXPECT_EQ(lm.CurLanguage, 3);
  // Shows that the saved language reached the label itself and not just CurLanguage: a title left
  // in English would still read "Pause".
  EXPECT_NE(must((lm.*labels[1].second).get(), "Pause_Title").text, "Pause");
}

}  // namespace
