// The taxi's tank: its level across drives, the drain on the gas, the gauge, the empty tank, the
// petrol panel's purchase and freeze, and the stations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "driving/dr_object.hpp"
#include "driving/new_features.hpp"
#include "driving/petrol_area.hpp"
#include "foundation/freeze.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/saved_keys.hpp"
#include "foundation/secure_store.hpp"
#include "foundation/ui_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "support/test_engine.hpp"

using namespace platform;
using driving::NewFeatures;
namespace keys = foundation::keys;

namespace {

constexpr float kFrame = 1.0f / 60;

// A floating car (no gravity, no wheels: its speed is what a test sets) that the scene manager
// places, the HUD's gas control, the equipment with its gauge needle and petrol panel, the lever,
// and a petrol station's volume 30 m ahead of the car.
struct FuelFixture : ::testing::Test {
  testing_support::TempDir dir;
  Engine engine;
  NewFeatures* f = nullptr;
  foundation::UIController* gas = nullptr;
  driving::DR_Object* lever = nullptr;
  Rigidbody* body = nullptr;
  driving::PetrolArea* station = nullptr;

  GameObject& make(const std::string& name, GameObject* parent = nullptr) {
    return engine.create_object(name, parent ? &parent->transform() : nullptr);
  }

  // Runs the scene's start with the tank as saved before (a negative level: a first run).
  void start(float saved_level) {
    if (saved_level >= 0) {
      PlainPrefs::SetInt(keys::isfirst0, 10);
      PlainPrefs::SetFloat(keys::fuel_, saved_level);
    }
    engine.add_subsystem(std::make_unique<PhysicsWorld>());
    engine.begin_build();
    auto& hud = make("MobileButtons").add_component<foundation::MobileButtons>();
    GameObject& gas_object = make("Gas");
    gas = &gas_object.add_component<foundation::UIController>();
    hud.gasButton = &gas_object;
    make("LanguageManager").add_component<foundation::LanguageManager>();
    lever = &make("Lever").add_component<driving::DR_Object>();

    GameObject& car = make("Car");
    car.set_tag("Player");
    body = &car.add_component<Rigidbody>();
    body->set_use_gravity(false);
    car.add_component<BoxCollider>().set_size({1.8f, 1.4f, 4.4f});
    car.add_component<VehicleDrivetrain>();
    car.add_component<driving::NewFeatures_Car>();
    auto& gm = make("GameManager").add_component<foundation::GameManager>();
    gm.Vehicles.emplace_back(&car);

    GameObject& area = make("PetrolArea");
    area.transform().set_position({0, 0, 30});
    auto& volume = area.add_component<BoxCollider>();
    volume.set_size({12, 4, 10});
    volume.set_trigger(true);
    station = &area.add_component<driving::PetrolArea>();

    f = &make("NewFeatures").add_component<NewFeatures>();
    f->FuelNeedle = &make("FuelNeedle").add_component<RectTransform>();
    GameObject& panel = make("FuelPanel");
    f->FuelPanel = &panel;
    f->Fuel_PriceText = &make("Fuel_PriceText", &panel).add_component<Text>();
    f->Fuel_StatusText = &make("Fuel_StatusText", &panel).add_component<Text>();
    engine.end_build();
    run(0.1);
  }

  void SetUp() override {
    Log::set_stderr_enabled(false);
    Prefs::open(dir.path());
    foundation::SecureStore::Init();
  }
  void TearDown() override {
    Prefs::close();
    Log::set_stderr_enabled(true);
  }

  void run(double seconds) { testing_support::run_seconds(engine, seconds, kFrame); }
  void frame() { engine.run_frame(kFrame); }
  void start_engine() {
    f->TurnCar();
    run(0.05);
    ASSERT_TRUE(f->isCarTurned && !f->isBusyIE);
  }
  float needle() const { return f->FuelNeedle->transform().local_euler_angles().z; }
  bool panel_open() const { return f->FuelPanel->active_self(); }
  std::string price_line() const { return f->Fuel_PriceText->text; }
  std::string status_line() const { return f->Fuel_StatusText->text; }
};

TEST_F(FuelFixture, AFirstDriveStartsFullAndLaterDrivesStartWithTheSavedLevel) {
  start(-1);
  EXPECT_FLOAT_EQ(f->cur_fuel, 100);
  EXPECT_EQ(PlainPrefs::GetInt(keys::isfirst0), 10);
  EXPECT_FLOAT_EQ(PlainPrefs::GetFloat(keys::fuel_), 100);
  EXPECT_FALSE(panel_open());
  EXPECT_NEAR(needle(), 90, 0.01) << "full";
}

// Levels read back from the store: a sound one as it is, one outside the tank clamped into it,
// and one that is no number at all read as a full tank.
struct SavedLevel {
  float saved, level;
};
struct SavedLevels : FuelFixture, ::testing::WithParamInterface<SavedLevel> {};

TEST_P(SavedLevels, ALaterDriveStartsWithTheSavedLevelKeptInsideTheTank) {
  start(GetParam().saved);
  EXPECT_FLOAT_EQ(f->cur_fuel, GetParam().level);
}
INSTANTIATE_TEST_SUITE_P(Rows, SavedLevels,
                         ::testing::Values(SavedLevel{40, 40}, SavedLevel{250, 100}, SavedLevel{0, 0},
                                           SavedLevel{std::numeric_limits<float>::quiet_NaN(), 100}));

// Held gas drains 2 l/s forward and a fifth of that in reverse; the needle turns from 90° (full)
// toward 180° (empty), and the level is saved every second.
struct Drain {
  bool rear;
  float litres_after_25s, needle;
};
struct Drains : FuelFixture, ::testing::WithParamInterface<Drain> {};

TEST_P(Drains, HeldGasDrainsTheTankForwardAndAFifthAsFastInReverse) {
  const Drain row = GetParam();
  start(100);
  start_engine();
  lever->isRear = row.rear;
  gas->pressing = true;
  run(25);
  gas->pressing = false;
  frame();
  EXPECT_NEAR(f->cur_fuel, row.litres_after_25s, 0.1);
  EXPECT_NEAR(needle(), row.needle, 0.1);
  EXPECT_NEAR(PlainPrefs::GetFloat(keys::fuel_), f->cur_fuel, 2.01f) << "saved within the last second";
  run(1.1);
  EXPECT_FLOAT_EQ(PlainPrefs::GetFloat(keys::fuel_), f->cur_fuel);
}
INSTANTIATE_TEST_SUITE_P(Rows, Drains, ::testing::Values(Drain{false, 50, 135}, Drain{true, 90, 99}));

TEST_F(FuelFixture, WithTheEngineOffTheGasDrainsNothing) {
  start(60);
  gas->pressing = true;
  run(3);
  EXPECT_FLOAT_EQ(f->cur_fuel, 60);
}

// An empty tank freezes the game under the panel; closing it while still empty brings it back
// on the next frame, so the game waits until the tank is filled.
TEST_F(FuelFixture, AnEmptyTankHoldsTheGameUntilThePlayerBuys) {
  start(1);
  start_engine();
  gas->pressing = true;
  run(1);
  EXPECT_TRUE(panel_open());
  EXPECT_FLOAT_EQ(f->cur_fuel, 0);
  EXPECT_FLOAT_EQ(PlainPrefs::GetFloat(keys::fuel_), 0);
  EXPECT_EQ(Time::time_scale(), 0);
  EXPECT_EQ(price_line(), "充满 100$");
  const double frozen_at = Time::time();
  run(1);
  EXPECT_EQ(Time::time(), frozen_at) << "everything timed waits";

  f->FuelPanel_Close();
  EXPECT_EQ(Time::time_scale(), 1);
  frame();
  EXPECT_TRUE(panel_open()) << "still empty: the panel comes back";
  EXPECT_EQ(Time::time_scale(), 0);

  f->FuelPanel_Buy();
  f->FuelPanel_Close();
  gas->pressing = false;
  frame();
  EXPECT_FALSE(panel_open());
  EXPECT_EQ(Time::time_scale(), 1);
  EXPECT_FLOAT_EQ(f->cur_fuel, 100);
}

// The price is a litre's price times the whole litres missing; a purchase fills the tank whatever
// the cash, and charges it with the experience and the first-fuel mark only when the cash reaches
// the price.
struct Purchase {
  float level;
  int cash;
  float level_after;
  int cash_after, xp, first_fuel;
  const char* status;
};
struct Purchases : FuelFixture, ::testing::WithParamInterface<Purchase> {};

TEST_P(Purchases, BuyingFillsTheTankAndChargesOnlyWhenTheCashReachesThePrice) {
  const Purchase row = GetParam();
  SecurePrefs::SetInt(keys::Cash, row.cash);
  start(row.level);
  f->ShowFuelPanel();
  EXPECT_EQ(status_line(), "");
  f->FuelPanel_Buy();
  EXPECT_FLOAT_EQ(f->cur_fuel, row.level_after);
  EXPECT_FLOAT_EQ(PlainPrefs::GetFloat(keys::fuel_), row.level_after);
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), row.cash_after);
  EXPECT_EQ(SecurePrefs::GetInt(keys::XP), row.xp);
  EXPECT_EQ(SecurePrefs::GetInt(keys::FirstFuel), row.first_fuel);
  EXPECT_EQ(status_line(), row.status);
  EXPECT_EQ(price_line(), "充满 0$");
  EXPECT_TRUE(panel_open()) << "the panel stays open after buying";
}
INSTANTIATE_TEST_SUITE_P(Rows, Purchases,
                         ::testing::Values(Purchase{40, 100, 100, 40, 250, 1, "Fuel tank was filled"},
                                           Purchase{40, 30, 100, 30, 0, 0, "Fuel tank was filled"},
                                           Purchase{99.5f, 100, 99.5f, 100, 0, 0, "Fuel tank is full"},
                                           Purchase{100, 100, 100, 100, 0, 0, "Fuel tank is full"}));

TEST_F(FuelFixture, ThePanelSpeaksThePlayersLanguage) {
  SecurePrefs::SetInt(keys::Cash, 500);
  start(20);
  struct Row {
    int language;
    const char* filled;
    const char* full;
  };
  for (const Row row : {Row{3, "Kraftstofftank wurde gefüllt", "Kraftstofftank ist voll"},
                        Row{4, "油箱已加满", "油箱已满"}, Row{9, "", ""}}) {
    foundation::LanguageManager::instance->CurLanguage = row.language;
    f->cur_fuel = 20;
    f->ShowFuelPanel();
    f->FuelPanel_Buy();
    EXPECT_EQ(status_line(), row.filled) << row.language;
    f->FuelPanel_Buy();
    EXPECT_EQ(status_line(), row.full) << row.language;
    f->FuelPanel_Close();
  }
}

// The petrol panel and the pause menu each hold the freeze; closing one leaves the other's.
TEST_F(FuelFixture, ClosingThePetrolPanelDoesNotUnfreezeAPausedGame) {
  start(50);
  f->ShowFuelPanel();
  foundation::Freeze::Hold("PausePanel");
  f->FuelPanel_Close();
  EXPECT_EQ(Time::time_scale(), 0);
  foundation::Freeze::Release("PausePanel");
  EXPECT_EQ(Time::time_scale(), 1);
}

// The car must stop inside the station; it is served once per visit.
TEST_F(FuelFixture, AStationOpensThePanelOncePerVisitWhenTheCarStopsInside) {
  start(50);
  auto drive = [&](float speed, double seconds) {
    body->set_velocity({0, 0, speed});
    run(seconds);
  };
  drive(1.5f, 30);  // from z = 0 through the station (z 25 to 35) and beyond, never below 1.5 m/s
  EXPECT_GT(body->position().z, 40);
  EXPECT_FALSE(panel_open()) << "rolling through is not stopping";

  drive(-10, 1.4);  // back into the station
  drive(0, 0.2);
  EXPECT_TRUE(panel_open());
  f->FuelPanel_Close();
  run(1);
  EXPECT_FALSE(panel_open()) << "once per visit";

  drive(-10, 1.5);  // out of the station
  drive(10, 1.5);   // and in again
  drive(0, 0.2);
  EXPECT_TRUE(panel_open());
}

}  // namespace
