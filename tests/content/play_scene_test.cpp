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

class EveryPlayScene : public PlaySceneTest, public ::testing::WithParamInterface<content::PlaySceneSettings> {};

TEST_P(EveryPlayScene, BuildsAndRunsWithoutComplaint) {
  Log::begin_capture();
  load(GetParam().name);
  testing_support::run_frames(*engine, 120);
  std::vector<std::string> lines = Log::end_capture();
  for (const std::string& line : lines) ADD_FAILURE() << "logged: " << line;
  EXPECT_EQ(engine->active_scene().name(), GetParam().name);
  EXPECT_EQ(engine->active_scene().build_index(), GetParam().build_index);

  // The objects that scripts and other components find by name.
  for (const char* name : {"GameManager", "MobileButtons", "LanguageManager", "Vehicles", "TrafficSystemPelo",
                           "TrafficSystemReady", "PausePanel", "FirstSelectSteerPanel", "Countdown", "MiniMap",
                           "MiniMapCamera", "Main Camera"}) {
    EXPECT_NE(engine->find(name), nullptr) << name;
  }
  auto& gm = must(foundation::GameManager::instance, "GameManager");
  EXPECT_EQ(gm.Vehicles.size(), 10u);
  EXPECT_TRUE(gm.Test_GameSettingsInstancePrefab);
  // A scene started on its own made the settings object from its template, with the catalogue.
  auto& settings = must(foundation::GameSettingsInstanceOrg::instance, "settings object");
  ASSERT_EQ(settings.Cars.size(), 10u);
  EXPECT_EQ(settings.Cars[9].Power, 420);
  // The graphics level (medium by default) picks the full traffic set-up.
  EXPECT_TRUE(must(gm.TrafficSystemReady.get(), "TrafficSystemReady").active_self());
  EXPECT_FALSE(must(gm.TrafficSystemPelo.get(), "TrafficSystemPelo").active_self());
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryPlayScene, ::testing::ValuesIn(content::kPlayScenes),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PlaySceneSettings, FourScenesEachOfItsOwnKind) {
  std::set<int> indices;
  std::set<std::tuple<bool, bool, bool>> kinds;
  for (const content::PlaySceneSettings& s : content::kPlayScenes) {
    indices.insert(s.build_index);
    kinds.insert({s.isFreeMod, s.isChaptter, s.isChallanceMod});
    EXPECT_EQ(content::play_scene_settings(s.name), &s);
  }
  EXPECT_EQ(indices, (std::set<int>{2, 3, 4, 5}));  // 0 is the start scene, 1 the menu's
  EXPECT_EQ(kinds.size(), 4u);
  const auto* standard = content::play_scene_settings("PlayScenes");
  const auto* free_play = content::play_scene_settings("PlayScenesFree");
  const auto* challenge = content::play_scene_settings("PlayScenesChallance");
  const auto* mission = content::play_scene_settings("PlayScenesMission");
  ASSERT_TRUE(standard && free_play && challenge && mission);
  EXPECT_FALSE(standard->isFreeMod || standard->isChaptter || standard->isChallanceMod);
  EXPECT_TRUE(free_play->isFreeMod && !free_play->isChaptter && !free_play->isChallanceMod);
  EXPECT_TRUE(challenge->isChallanceMod && !challenge->isFreeMod && !challenge->isChaptter);
  EXPECT_TRUE(mission->isChaptter && !mission->isFreeMod && !mission->isChallanceMod);
  EXPECT_EQ(content::play_scene_settings("Garage"), nullptr);
}

TEST_F(PlaySceneTest, OpeningTheGamePutsThePlayerInTheCity) {
  ASSERT_TRUE(engine->load_scene(0));
  testing_support::run_frames(*engine, 1);
  EXPECT_EQ(engine->active_scene().name(), "Start");
  testing_support::run_frames(*engine, 1);
  EXPECT_EQ(engine->active_scene().name(), "PlayScenes");
  std::set<int> indices;
  for (const SceneEntry& e : engine->registered_scenes()) indices.insert(e.build_index);
  EXPECT_EQ(indices.count(1), 0u) << "index 1 is the menu scene's";
}

TEST_F(PlaySceneTest, OnlyTheSelectedCarShowsWithThePlayersNameOnItsPlates) {
  SecurePrefs::SetInt(foundation::keys::SelectedCar, 3);
  SecurePrefs::SetString(foundation::keys::PlayerName, "Leyla");
  SecurePrefs::SetString(foundation::keys::Color_Car(3), "Color8");
  load("PlayScenes");
  testing_support::run_frames(*engine, 5);
  auto& gm = must(foundation::GameManager::instance, "GameManager");
  ASSERT_EQ(gm.Vehicles.size(), 10u);
  for (std::size_t i = 0; i < gm.Vehicles.size(); ++i) {
    EXPECT_EQ(must(gm.Vehicles[i].get(), "car").active_self(), i == 3) << "car " << i;
  }
  GameObject& car = must(gm.Vehicles[3].get(), "car 3");
  EXPECT_EQ(gm.PlayerCar.get(), &car);
  EXPECT_EQ(must(foundation::MobileButtons::instance, "MobileButtons").CurrentVehicle.get(), &car);
  auto& plate = must(car.get_component<foundation::CarPlate>(), "CarPlate");
  EXPECT_EQ(must(plate.FrontPlate.get(), "front plate").text(), "Leyla");
  EXPECT_EQ(must(plate.BackPlate.get(), "back plate").text(), "Leyla");
  // Painted in the saved colour; the other cars keep their own paint.
  auto paint_of = [](GameObject& c) {
    GameObject& body = must(c.find_child(content::car_parts::Body), "Body");
    return must(body.get_component<MeshRenderer>(), "Body renderer").shared_material()->color();
  };
  EXPECT_EQ(Color32::from(paint_of(car)), (Color32{255, 26, 0, 255}));
  EXPECT_NE(Color32::from(paint_of(must(gm.Vehicles[2].get(), "car 2"))), (Color32{255, 26, 0, 255}));

  // The cameras follow the car on show.
  auto& follow = must(object("Main Camera").get_component<content::PlayFollowCamera>(), "follow camera");
  EXPECT_EQ(follow.Car(), &car);
  EXPECT_EQ(must(navigation::MiniMapCamera::instanca.get(), "minimap camera")._car.get(), &car);
  Vec3 behind = car.transform().inverse_transform_point(object("Main Camera").transform().position());
  EXPECT_LT(behind.z, -3);
  EXPECT_GT(behind.y, 1);
}

TEST_F(PlaySceneTest, TheTaxiDrivesUpTheStreetOnTheGasPedal) {
  PlainPrefs::SetInt(foundation::keys::SteerMode, 1);
  load("PlayScenes");
  GameObject& car = must(must(foundation::GameManager::instance, "GameManager").PlayerCar.get(), "player car");
  // The grip brake holds the car for the first two seconds; it stays put on the road meanwhile.
  testing_support::run_seconds(*engine, 2.5);
  Vec3 start = car.transform().position();
  Vec3 heading = car.transform().forward();
  EXPECT_LT(std::abs(start.y), 0.3f);
  auto& drivetrain = must(car.get_component<VehicleDrivetrain>(), "drivetrain");
  EXPECT_LT(std::abs(drivetrain.speed()), 0.5f);

  engine->input().feed_key("W", true);  // the key that holds the HUD's gas pedal
  testing_support::run_seconds(*engine, 5);
  Vec3 moved = car.transform().position() - start;
  EXPECT_GT(dot(moved, heading), 5.0f);
  EXPECT_LT(std::abs(dot(moved, cross(Vec3::up(), heading))), 1.5f) << "stays in its lane";
  EXPECT_GT(drivetrain.speed_kmh(), 10);
  EXPECT_GT(dot(car.transform().up(), Vec3::up()), 0.95f) << "on its wheels";

  engine->input().feed_key("W", false);
  engine->input().feed_key("Space", true);  // the handbrake button
  testing_support::run_seconds(*engine, 4);
  EXPECT_LT(std::abs(drivetrain.speed_kmh()), 3);
}

}  // namespace
