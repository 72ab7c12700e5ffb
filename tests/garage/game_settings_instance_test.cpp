// The upgrade shop over a real store: the engine ladder and its refusals, the stage choice, the
// first-run set-up, the live sliders and the paid saves, and the wheel designs.
#include "garage/game_settings_instance.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "foundation/game_settings_instance_org.hpp"
#include "foundation/saved_keys.hpp"
#include "foundation/secure_store.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/vehicle/vehicle_axles.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "support/test_engine.hpp"

using garage::GameSettingsInstance;
using namespace platform;
namespace keys = foundation::keys;
using testing_support::at;

namespace {

using Shop = GameSettingsInstance;

// Builds a fresh engine and a temporary store for each test. A test calls start() first, then sets
// Car_ID and cash and calls the shop's own methods. It reads the outcome from four places: the
// store, the record in Cars, the components on the car, and which buttons and dialogs are active.
class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::set_stderr_enabled(false);
    Prefs::open(dir.path());
    foundation::SecureStore::Init();
  }
  void TearDown() override {
    // The engine goes before the store closes, so no scene object outlives the open store. The
    // shop pointer dangles from here on.
    engine.reset();
    Prefs::close();
    Log::set_stderr_enabled(true);
  }
  // A shop with `records` tuning records, each with its own car, sliders, buttons and dialogs.
  void start(int records = 10) {
    engine = std::make_unique<Engine>();
    // The records are pushed while the scene is being built, so they are in place before the
    // shop's first frame. The first-run set-up reads its values from their sliders.
    engine->register_scene("Garage", 0, [this, records](Scene&) {
      create_object("Settings").add_component<foundation::GameSettingsInstanceOrg>();
      auto& made = create_object("GameSettingsInstance").add_component<Shop>();
      made.cash_changed = [this] { ++cash_refreshes; };
      // A record's index equals its id, which on_show() and the tests rely on when they index Cars
      // by Car_ID.
      for (int i = 0; i < records; ++i) made.Cars.push_back(record(i));
      shop = &made;
    });
    engine->load_scene("Garage");
    frames(2);
  }
  Shop::Car_Features record(int i) {
    Shop::Car_Features c;
    c.id = i;
    GameObject& car = create_object("Car" + std::to_string(i));
    car.add_component<VehicleAxles>();
    car.add_component<VehicleDrivetrain>();
    car.add_component<Rigidbody>();
    c.Vehicle = &car;
    for (auto& w : c.MeshStatic) {
      GameObject& wheel = create_object("Wheel");
      wheel.add_component<MeshRenderer>(Mesh::box({1, 1, 1}), Material::create(Color::white()));
      w = &wheel;
    }
    for (int d = 0; d < Shop::kWheelDesigns; ++d) {
      c.MeshReplace[static_cast<std::size_t>(d)] = Mesh::box({1, 1, 1});
      c.MaterialReplace[static_cast<std::size_t>(d)] = Material::create(Color::white());
    }
    for (auto& e : c.Engine) e = &create_object("Engine");
    for (auto& e : c.SelectEngine) e = &create_object("SelectEngine");
    for (auto& d : c.Dialogs) {
      d = &create_object("Dialog");
      // Dialogs start hidden, so a dialog found active later was opened by the shop.
      at(d).set_active(false);
    }
    for (Shop::SliderRef* s : {&c.FrontSuspen, &c.RearSuspen, &c.FrontCambar, &c.RearCambar, &c.FrontBrake,
                               &c.RearBrake, &c.FrontHandBrake, &c.RearHandBrake}) {
      GameObject& o = create_object("Slider");
      o.add_component<RectTransform>();
      auto& slider = o.add_component<Slider>();
      // The maximum is raised before the value is set, so that 100 + i here and the 31000 set
      // later both lie within the slider's range.
      slider.set_max_value(40000);
      // Each record gets its own number, for example 103 for record 3, so a value taken from the
      // wrong car shows up in a check.
      slider.set_value(100.0f + static_cast<float>(i));
      *s = &slider;
    }
    return c;
  }
  void frames(int n) { testing_support::run_frames(*engine, n); }
  // The reference is to the record Car_ID names at the time of the call. One kept in a variable
  // stays with that car when Car_ID changes. The index is not checked, so Car_ID must be below the
  // number of records.
  Shop::Car_Features& on_show() { return shop->Cars[static_cast<std::size_t>(shop->Car_ID)]; }
  bool shown(const Shop::ObjectRef& o) const { return at(o).active_self(); }
  static int cash() { return SecurePrefs::GetInt(keys::Cash); }
  // PurCheck picks the stage and opens the question dialog; EngineUpdate then tries to pay for the
  // stage picked.
  void buy_stage(int stage) {
    shop->PurCheck(stage);
    shop->EngineUpdate();
  }

  testing_support::TempDir dir;
  std::unique_ptr<Engine> engine;
  Shop* shop = nullptr;
  int cash_refreshes = 0;
};

// Dialogs[2] asks before a purchase and Dialogs[0] follows a successful one. Each purchase swaps
// the stage's Engine button for its SelectEngine button and offers the next stage.
TEST_F(ShopTest, EngineStagesFormALadderAndStageFiveCosts1450) {
  start();
  shop->Car_ID = 2;
  shop->ButtonCheckClose();
  frames(70);
  auto& c = on_show();
  for (int k = 0; k < 5; ++k) EXPECT_EQ(shown(c.Engine[static_cast<std::size_t>(k)]), k == 0) << k;

  SecurePrefs::SetInt(keys::Cash, 2000);
  shop->PurCheck(1);
  EXPECT_TRUE(shown(c.Dialogs[2]));
  shop->EngineUpdate();
  EXPECT_EQ(cash(), 0);
  EXPECT_EQ(cash_refreshes, 1);
  EXPECT_TRUE(shown(c.Dialogs[0]));
  EXPECT_FALSE(shown(c.Dialogs[2]));
  EXPECT_TRUE(shown(c.SelectEngine[0]));
  EXPECT_FALSE(shown(c.Engine[0]));
  EXPECT_TRUE(shown(c.Engine[1]));
  EXPECT_FLOAT_EQ(SecurePrefs::GetFloat(keys::Power(2)), 1) << "buying does not choose";

  // The sum is exactly 24450, the prices of stages 2 to 5, so a change to any one price would
  // leave cash over or stop a purchase.
  SecurePrefs::SetInt(keys::Cash, 4500 + 8000 + 10500 + 1450);
  for (int stage = 2; stage <= 5; ++stage) buy_stage(stage);
  EXPECT_EQ(cash(), 0);
  // The saved mark counts stages from zero: stage 5 of car 2 is CarButton(2, 4).
  EXPECT_EQ(SecurePrefs::GetInt(keys::CarButton(2, 4)), 1);
  for (int k = 0; k < 5; ++k) {
    EXPECT_FALSE(shown(c.Engine[static_cast<std::size_t>(k)])) << k;
    EXPECT_TRUE(shown(c.SelectEngine[static_cast<std::size_t>(k)])) << k;
  }
}

// Five attempts are made on car 1 and car 8 with ample cash, and only the first purchase of stage
// 1 takes money, 2000.
TEST_F(ShopTest, EngineRefusalsChargeNothing) {
  start();
  shop->Car_ID = 1;
  SecurePrefs::SetInt(keys::Cash, 50000);
  shop->EngineUpdate();  // no stage chosen
  buy_stage(2);          // skips stage 1
  buy_stage(1);
  buy_stage(1);  // bought already
  EXPECT_EQ(cash(), 50000 - 2000);
  EXPECT_EQ(SecurePrefs::GetInt(keys::CarButton(1, 1)), 0);

  // One short of stage 2's price of 4500: the purchase is refused, the question dialog closes and
  // Dialogs[1] opens in its place.
  SecurePrefs::SetInt(keys::Cash, 4499);
  buy_stage(2);
  EXPECT_EQ(cash(), 4499);
  EXPECT_TRUE(shown(on_show().Dialogs[1]));
  EXPECT_FALSE(shown(on_show().Dialogs[2]));

  shop->Car_ID = 8;  // no tuning keys
  SecurePrefs::SetInt(keys::Cash, 50000);
  buy_stage(1);
  EXPECT_EQ(cash(), 50000);
}

// Stage 3 stands for a power of 1.6, written both to the store and to the record. Car 4 keeps the
// 1 from the first-run set-up, and car 9, which has no tuning keys, gets no entry at all.
TEST_F(ShopTest, ChoosingAStageStoresItsPowerForThatCarOnly) {
  start();
  shop->Car_ID = 5;
  shop->Upragade(3);
  EXPECT_FLOAT_EQ(SecurePrefs::GetFloat(keys::Power(5)), 1.6f);
  EXPECT_FLOAT_EQ(on_show().Power, 1.6f);
  EXPECT_FLOAT_EQ(SecurePrefs::GetFloat(keys::Power(4)), 1);
  shop->Car_ID = 9;
  shop->Upragade(2);
  EXPECT_FALSE(SecurePrefs::HasKey(keys::Power(9)));
}

TEST_F(ShopTest, FirstRunStoresTheSlidersOfEveryRecordItHas) {
  start(3);
  EXPECT_EQ(PlainPrefs::GetInt(keys::CarPerCheck), 1);
  for (int i = 0; i < 3; ++i) {
    const float v = 100.0f + static_cast<float>(i);
    EXPECT_FLOAT_EQ(SecurePrefs::GetFloat(keys::Power(i)), 1);
    // One key from each of the four slider groups, mixing front and rear.
    for (const std::string& key :
         {keys::SuspensionFront(i), keys::CamberRear(i), keys::BrakesFront(i), keys::HandbreakRear(i)}) {
      EXPECT_FLOAT_EQ(SecurePrefs::GetFloat(key), v) << key;
    }
  }
  // Car 3 can have tuning keys, but with three records the set-up must stop at id 2.
  EXPECT_FALSE(SecurePrefs::HasKey(keys::Power(3)));
}

// The event's name selects the slider to read, so a test sets the slider first and then sends the
// event. That updates the record and the axle, while the store keeps the first-run 100 until a
// save is paid for.
TEST_F(ShopTest, SlidersMoveTheAxleAtOnceAndOnlyAPaidSaveStores) {
  start();
  shop->Car_ID = 0;
  auto& c = on_show();
  auto* axles = at(c.Vehicle).get_component<VehicleAxles>();
  at(c.FrontSuspen).set_value(31000);
  shop->SuspensionEvents("SuspensiyonFront");
  at(c.RearHandBrake).set_value(900);
  shop->BrakesEvents("HandbreakBack");
  EXPECT_FLOAT_EQ(c.SuspensionFront, 31000);
  EXPECT_FLOAT_EQ(at(c.FrontSuspen).value(), 31000);
  EXPECT_FLOAT_EQ(axles->frontAxle.suspensionRate, 31000);
  EXPECT_FLOAT_EQ(axles->rearAxle.handbrakeFrictionTorque, 900);
  EXPECT_FLOAT_EQ(SecurePrefs::GetFloat(keys::SuspensionFront(0)), 100);
  EXPECT_EQ(cash_refreshes, 0);

  // A save costs 1500, and cash equal to the price is enough: 1499 opens Dialogs[1] and stores
  // nothing, while 1500 stores the 31000 and closes that dialog again.
  SecurePrefs::SetInt(keys::Cash, 1499);
  shop->SuspensionEvents("SuspensiyonSave");
  EXPECT_TRUE(shown(c.Dialogs[1]));
  EXPECT_FLOAT_EQ(SecurePrefs::GetFloat(keys::SuspensionFront(0)), 100);
  SecurePrefs::SetInt(keys::Cash, 1500);
  shop->SuspensionEvents("SuspensiyonSave");
  EXPECT_EQ(cash(), 0);
  EXPECT_FALSE(shown(c.Dialogs[1]));
  EXPECT_TRUE(shown(c.Dialogs[0]));
  EXPECT_FLOAT_EQ(SecurePrefs::GetFloat(keys::SuspensionFront(0)), 31000);

  shop->Car_ID = 8;
  SecurePrefs::SetInt(keys::Cash, 5000);
  shop->BrakesEvents("BrakesSave");
  shop->WheelEvents("WheelBuy3");
  EXPECT_EQ(cash(), 5000) << "a car without tuning keys is never charged";
}

TEST_F(ShopTest, WheelDesignsShowFreePreviewsAndChargeByDesign) {
  start();
  shop->Car_ID = 3;
  auto& c = on_show();
  // Looks the mesh up on every call, because the shop replaces it between checks.
  auto wheel_mesh = [&] { return at(c.MeshStatic[0]).get_component<MeshRenderer>()->mesh(); };
  SecurePrefs::SetInt(keys::Cash, 0);
  shop->WheelEvents("4");
  EXPECT_EQ(wheel_mesh(), c.MeshReplace[4]);
  // Design 0 is free, so it can be bought with no cash. A stored 0 and an absent key both read as
  // 0, hence the HasKey check as well.
  shop->WheelEvents("WheelBuy0");
  EXPECT_EQ(SecurePrefs::GetInt(keys::WheelInt(3)), 0);
  EXPECT_TRUE(SecurePrefs::HasKey(keys::WheelInt(3)));

  SecurePrefs::SetInt(keys::Cash, 5500);
  shop->WheelEvents("WheelBuy9");
  EXPECT_EQ(cash(), 0);
  EXPECT_EQ(SecurePrefs::GetInt(keys::WheelInt(3)), 9);
  shop->WheelEvents("0");
  shop->WheelEvents("WheelBuy9");  // fitted already: shown, not charged
  EXPECT_EQ(cash(), 0);
  EXPECT_EQ(wheel_mesh(), c.MeshReplace[9]);
  EXPECT_FALSE(shown(c.Dialogs[1]));
  // Cash is 0 and design 1 is not the one fitted, so it is refused with Dialogs[1]. Neither this
  // nor the request for design 10 replaces the stored 9.
  shop->WheelEvents("WheelBuy1");
  EXPECT_TRUE(shown(c.Dialogs[1]));
  shop->WheelEvents("WheelBuy10");
  EXPECT_EQ(SecurePrefs::GetInt(keys::WheelInt(3)), 9);
}

// CarPerformance moves Car_ID from 6 to the saved SelectedCar, 3, then puts that car's stored
// tuning and wheel design on it. The mass comes from the record's Weight instead of the store.
TEST_F(ShopTest, CarPerformanceTunesTheSelectedCarNotTheOneOnShow) {
  start();  // the first run stores 100 + id from every record's sliders
  SecurePrefs::SetInt(keys::SelectedCar, 3);
  SecurePrefs::SetFloat(keys::Power(3), 1.4f);
  SecurePrefs::SetFloat(keys::BrakesFront(3), 1200);
  SecurePrefs::SetInt(keys::WheelInt(3), 4);
  shop->Car_ID = 6;
  shop->Cars[3].Weight = 1230;
  shop->CarPerformance();
  EXPECT_EQ(shop->Car_ID, 3);
  EXPECT_EQ(shop->WheelInt, 4);
  const GameObject& car = at(shop->Cars[3].Vehicle);
  EXPECT_FLOAT_EQ(car.get_component<VehicleDrivetrain>()->powerMultiplier, 1.4f);
  EXPECT_FLOAT_EQ(car.get_component<VehicleAxles>()->frontAxle.brakeFrictionTorque, 1200);
  // No test line sets this one: 103 is what the first run stored from record 3's slider.
  EXPECT_FLOAT_EQ(car.get_component<VehicleAxles>()->rearAxle.suspensionRate, 103);
  EXPECT_FLOAT_EQ(car.get_component<Rigidbody>()->mass(), 1230);
  EXPECT_EQ(at(shop->Cars[3].MeshStatic[2]).get_component<MeshRenderer>()->mesh(), shop->Cars[3].MeshReplace[4]);
  // Car 6 has 106 in the store, so the 6000 still on its axle shows that its stored tuning was not
  // applied.
  EXPECT_FLOAT_EQ(at(shop->Cars[6].Vehicle).get_component<VehicleAxles>()->frontAxle.brakeFrictionTorque, 6000);

  // Car 9 has no tuning keys: its record's own values go on it.
  SecurePrefs::SetInt(keys::SelectedCar, 9);
  // This stored 2 must be ignored: the multiplier stays at 1, and the brake torque comes from the
  // record's 800.
  SecurePrefs::SetFloat(keys::Power(9), 2);
  shop->Cars[9].FrontMaximumBreakTorque = 800;
  shop->CarPerformance();
  const GameObject& nine = at(shop->Cars[9].Vehicle);
  EXPECT_FLOAT_EQ(nine.get_component<VehicleDrivetrain>()->powerMultiplier, 1);
  EXPECT_FLOAT_EQ(nine.get_component<VehicleAxles>()->frontAxle.brakeFrictionTorque, 800);
}

}  // namespace
