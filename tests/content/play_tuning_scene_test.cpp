// The garage's tuning felt in the next play, through the real scenes: the first run of the menu
// stores every car's starting tuning, a chosen engine stage reaches the play car's drivetrain,
// and a play scene started before the garage ever ran drives each car on its own values.
#include <gtest/gtest.h>

#include "career/main_menu_manager.hpp"
#include "career/rating_prompt.hpp"
#include "foundation/saved_keys.hpp"
#include "garage/game_settings_instance.hpp"
#include "garage/play_tuning.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/vehicle/vehicle_axles.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "play_fixture.hpp"

using namespace platform;
using play_test::must;
namespace keys = foundation::keys;

namespace {

class PlayTuningSceneTest : public play_test::PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    Log::set_stderr_enabled(false);
    career::MainMenuManager::GameCount = 0;
    career::RatingPrompt::ShownThisRun = true;
  }
  void TearDown() override {
    PlaySceneTest::TearDown();
    Log::set_stderr_enabled(true);
  }
  void play(int car) {
    SecurePrefs::SetInt(keys::PurchasedCar(car), 1);
    SecurePrefs::SetInt(keys::SelectedCar, car);
    load("PlayScenesFree");
    testing_support::run_frames(*engine, 3);
  }
  GameObject& play_car(int id) { return object("Vehicles/Car" + std::to_string(id)); }
  float power(int id) { return must(play_car(id).get_component<VehicleDrivetrain>(), "drivetrain").powerMultiplier; }
  VehicleAxles& axles(int id) { return must(play_car(id).get_component<VehicleAxles>(), "axles"); }
};

TEST_F(PlayTuningSceneTest, AStageChosenInTheGarageDrivesTheNextPlay) {
  load("Garage");
  testing_support::run_frames(*engine, 3);
  auto& shop = must(garage::GameSettingsInstance::instance(), "shop");
  shop.Car_ID = 1;
  shop.Upragade(2);
  play(1);
  EXPECT_FLOAT_EQ(power(1), 1.4f);
  // The first run stored the sliders' starting positions: rear handbrake only, brakes 1000 N m.
  EXPECT_FLOAT_EQ(axles(1).frontAxle.brakeFrictionTorque, 1000);
  EXPECT_FLOAT_EQ(axles(1).frontAxle.handbrakeFrictionTorque, 0);
  EXPECT_FLOAT_EQ(axles(1).rearAxle.handbrakeFrictionTorque, 1500);
  EXPECT_FLOAT_EQ(axles(1).frontAxle.suspensionRate, 20000);
}

TEST_F(PlayTuningSceneTest, TheBoughtWheelDesignIsOnThePlayCarsFourWheels) {
  SecurePrefs::SetInt(keys::WheelInt(4), 6);
  play(4);
  auto& tuning = must(object("PlayTuning").get_component<garage::PlayTuning>(), "PlayTuning");
  const garage::PlayTuning::Car_Features& car = tuning.Cars[4];
  ASSERT_TRUE(car.MeshReplace[6]);
  // The designs the car does not wear are not made.
  EXPECT_FALSE(car.MeshReplace[0]);
  EXPECT_FALSE(tuning.Cars[3].MeshReplace[6]);
  for (const auto& wheel : car.MeshStatic) {
    const auto* r = must(wheel.get(), "wheel").get_component<MeshRenderer>();
    EXPECT_EQ(must(r, "wheel renderer").mesh(), car.MeshReplace[6]);
    EXPECT_EQ(r->shared_material(), car.MaterialReplace[6]);
  }
}

TEST_F(PlayTuningSceneTest, APlayBeforeAnyGarageDrivesTheCarOnItsOwnValues) {
  play(3);
  EXPECT_FLOAT_EQ(power(3), 1);
  EXPECT_GT(axles(3).frontAxle.brakeFrictionTorque, 100) << "not the 0 of an unwritten key";
  EXPECT_GT(axles(3).frontAxle.suspensionRate, 1000);
}

}  // namespace
