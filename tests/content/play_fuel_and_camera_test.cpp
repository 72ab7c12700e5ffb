// The play scene's fuel, stations and driving camera, as a player meets them.
#include <gtest/gtest.h>

#include <string>

#include "cameras/car_camera.hpp"
#include "content/cars/car_model.hpp"
#include "driving/new_features.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "platform/ui/text.hpp"
#include "play_fixture.hpp"

using namespace platform;
using play_test::must;
using play_test::PlaySceneTest;
namespace keys = foundation::keys;

namespace {

// Looks the car up again through the GameManager singleton on each call, so a scene must be loaded
// first. If either link is missing, must throws and the test fails with that link's name.
GameObject& player_car() { return must(must(foundation::GameManager::instance, "GameManager").PlayerCar.get(), "car"); }

TEST_F(PlaySceneTest, AStopAtAPetrolStationOpensThePanelAndFillingUpCostsTheMissingLitres) {
  PlainPrefs::SetInt(keys::SteerMode, 2);
  PlainPrefs::SetInt(keys::isfirst0, 10);
  // The sum is set up here: a tank at 30 that is filled to 100 lacks 70, the price reads 70$, and
  // cash of 500 ends at 430.
  PlainPrefs::SetFloat(keys::fuel_, 30);
  SecurePrefs::SetInt(keys::Cash, 500);
  load("PlayScenes");
  testing_support::run_seconds(*engine, 2.5);
  auto& features = must(driving::NewFeatures::instance, "NewFeatures");
  EXPECT_FLOAT_EQ(features.cur_fuel, 30);

  // Onto the pumps of the first station, standing still.
  GameObject& pumps = object("City/PetrolStations/PetrolStation0/ServicePoint");
  auto& body = must(player_car().get_component<Rigidbody>(), "car body");
  body.set_position(pumps.transform().position() + Vec3{0, 0.3f, 0});
  body.set_rotation(pumps.transform().rotation());
  // Moving the body says nothing about its speed, so that is cleared as well: the test is about a
  // car that stands at the pumps.
  body.set_velocity({});
  testing_support::run_seconds(*engine, 1.5);
  ASSERT_TRUE(object("FuelPanel").active_in_hierarchy());
  // The open panel stops the game's time, so the two taps below also prove that buttons answer
  // while it stands still.
  EXPECT_EQ(Time::time_scale(), 0);
  EXPECT_EQ(must(object("Fuel_PriceText").get_component<Text>(), "price").text, "充满 70$");

  ASSERT_TRUE(ui_feed_tap(engine->input(), object("Fuel_BuyFuelButton")));
  testing_support::run_frames(*engine, 2);
  EXPECT_FLOAT_EQ(features.cur_fuel, 100);
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 430);
  EXPECT_EQ(SecurePrefs::GetInt(keys::XP), 250);
  ASSERT_TRUE(ui_feed_tap(engine->input(), object("Fuel_Close")));
  testing_support::run_frames(*engine, 2);
  EXPECT_FALSE(object("FuelPanel").active_in_hierarchy());
  EXPECT_EQ(Time::time_scale(), 1);
  // The car has not left the pumps and time runs again. A visit that did not count as served would
  // open the panel a second time here.
  testing_support::run_seconds(*engine, 2);
  EXPECT_FALSE(object("FuelPanel").active_in_hierarchy()) << "served once per visit";
}

// From the driver's seat the car's body is gone and its cabin is there, with the minimap out of
// the way; the wheel view brings the body back.
TEST_F(PlaySceneTest, TheDriversSeatShowsTheCabinInsteadOfTheBody) {
  PlainPrefs::SetInt(keys::SteerMode, 2);
  load("PlayScenes");
  testing_support::run_frames(*engine, 5);
  GameObject& car = player_car();
  GameObject& body = must(car.find_child(content::car_parts::Body), "Body");
  GameObject& cabin = must(car.find_child("Cabin"), "Cabin");
  GameObject& steer = must(car.transform().find("Interior/SteerWheel"), "SteerWheel").game_object();
  // The starting view, before any camera change, is from outside: body shown, cabin and wheel
  // hidden.
  EXPECT_TRUE(body.active_self() && !cabin.active_self() && !steer.active_self());

  auto& hud = must(foundation::MobileButtons::instance, "MobileButtons");
  // Each call moves the camera on by one view: this one reaches the driver's seat, the next one
  // the wheel view.
  hud.ChangeCamera();
  testing_support::run_frames(*engine, 2);
  EXPECT_FALSE(body.active_self());
  EXPECT_TRUE(cabin.active_self() && steer.active_self());
  EXPECT_FALSE(object("MiniMap").active_self());

  hud.ChangeCamera();
  testing_support::run_frames(*engine, 2);
  EXPECT_TRUE(body.active_self());
  // The negated "or" holds when both the cabin and the steering wheel are hidden; either one left
  // on fails it.
  EXPECT_FALSE(cabin.active_self() || steer.active_self());
  EXPECT_EQ(must(cameras::CarCamera::instance.get(), "CarCamera").CurCamera, cameras::CarCamera::CameraType::Wheel);
}

}  // namespace
