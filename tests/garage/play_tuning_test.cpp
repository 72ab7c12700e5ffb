// The saved tuning on the play car, over a real store: each saved value reaches its physics
// parameter unchanged, an unwritten key keeps the car's own value, the wheel design is guarded,
// and cars 8 and 9 (no tuning keys) keep their records.
#include "garage/play_tuning.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/saved_keys.hpp"
#include "foundation/secure_store.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/vehicle/vehicle_axles.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "support/test_engine.hpp"

using garage::PlayTuning;
using namespace platform;
namespace keys = foundation::keys;
using testing_support::at;

namespace {

// Each test writes its saved values after SetUp has opened the store and before it calls start(),
// which builds the scene that reads them.
class PlayTuningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::set_stderr_enabled(false);
    Prefs::open(dir.path());
    foundation::SecureStore::Init();
  }
  void TearDown() override {
    // The engine goes before the store closes, so that no component of the scene is left alive
    // over a closed store.
    engine.reset();
    Prefs::close();
    Log::set_stderr_enabled(true);
  }
  // A play scene with ten cars whose records hold the cars' own values (brakes 500).
  void start() {
    engine = std::make_unique<Engine>();
    engine->register_scene("Play", 0, [this](Scene&) {
      auto& made = create_object("PlayTuning").add_component<PlayTuning>();
      // Records go in by rising id, so the record of car i sits at index i, which is what car()
      // relies on.
      for (int i = 0; i < 10; ++i) made.Cars.push_back(record(i));
      tuning = &made;
    });
    engine->load_scene("Play");
    testing_support::run_frames(*engine, 2);
  }
  // Builds one car from scratch: a vehicle with axles and drivetrain but no values set on them, so
  // whatever the checks read there is either the component's default or came from the tuning.
  PlayTuning::Car_Features record(int i) {
    PlayTuning::Car_Features c;
    c.id = i;
    GameObject& car = create_object("Car" + std::to_string(i));
    car.add_component<VehicleAxles>();
    car.add_component<VehicleDrivetrain>();
    c.Vehicle = &car;
    for (auto& w : c.MeshStatic) {
      GameObject& wheel = create_object("Wheel");
      // Each wheel starts with a material of its own that is in none of the design slots, so a
      // wheel that was never fitted cannot pass for design 0.
      wheel.add_component<MeshRenderer>(Mesh::box({1, 1, 1}), Material::create(Color::white()));
      w = &wheel;
    }
    for (int d = 0; d < garage::kWheelDesigns; ++d) {
      c.MeshReplace[static_cast<std::size_t>(d)] = Mesh::box({1, 1, 1});
      // All designs are white, but each is a separate object and the checks compare pointers, so
      // design 7 and design 0 are still told apart.
      c.MaterialReplace[static_cast<std::size_t>(d)] = Material::create(Color::white());
    }
    // 500 on both axles is the figure an unwritten brake key must leave in place.
    c.FrontMaximumBreakTorque = c.RearMaximumBreakTorque = 500;
    return c;
  }
  PlayTuning::Car_Features& car(int id) { return tuning->Cars[static_cast<std::size_t>(id)]; }
  VehicleAxles& axles(int id) { return *at(car(id).Vehicle).get_component<VehicleAxles>(); }
  // Reads the drivetrain itself rather than the record's Power, so it proves the value arrived at
  // the physics.
  float power(int id) { return at(car(id).Vehicle).get_component<VehicleDrivetrain>()->powerMultiplier; }
  std::shared_ptr<Material> wheel_material(int id, int wheel) {
    return at(car(id).MeshStatic[static_cast<std::size_t>(wheel)]).get_component<MeshRenderer>()->shared_material();
  }

  testing_support::TempDir dir;
  std::unique_ptr<Engine> engine;
  PlayTuning* tuning = nullptr;
};

TEST_F(PlayTuningTest, TheSelectedCarDrivesWithEverySavedValue) {
  SecurePrefs::SetInt(keys::SelectedCar, 5);
  SecurePrefs::SetFloat(keys::Power(5), 1.4f);
  SecurePrefs::SetFloat(keys::SuspensionFront(5), 31000);
  SecurePrefs::SetFloat(keys::SuspensionRear(5), 32000);
  SecurePrefs::SetFloat(keys::CamberFront(5), -1.5f);
  SecurePrefs::SetFloat(keys::CamberRear(5), 2);
  SecurePrefs::SetFloat(keys::BrakesFront(5), 1200);
  SecurePrefs::SetFloat(keys::BrakesRear(5), 700);
  SecurePrefs::SetFloat(keys::HandbreakFront(5), 0);
  SecurePrefs::SetFloat(keys::HandbreakRear(5), 1800);
  SecurePrefs::SetInt(keys::WheelInt(5), 7);
  SecurePrefs::SetFloat(keys::Power(4), 2);  // another car's value stays with that car
  start();
  EXPECT_EQ(tuning->Car_ID, 5);
  EXPECT_FLOAT_EQ(power(5), 1.4f);
  const VehicleAxles& a = axles(5);
  EXPECT_FLOAT_EQ(a.frontAxle.suspensionRate, 31000);
  EXPECT_FLOAT_EQ(a.rearAxle.suspensionRate, 32000);
  EXPECT_FLOAT_EQ(a.frontAxle.camber, -1.5f);
  EXPECT_FLOAT_EQ(a.rearAxle.camber, 2);
  EXPECT_FLOAT_EQ(a.frontAxle.brakeFrictionTorque, 1200);
  EXPECT_FLOAT_EQ(a.rearAxle.brakeFrictionTorque, 700);
  EXPECT_FLOAT_EQ(a.frontAxle.handbrakeFrictionTorque, 0);
  EXPECT_FLOAT_EQ(a.rearAxle.handbrakeFrictionTorque, 1800);
  for (int w = 0; w < 4; ++w) EXPECT_EQ(wheel_material(5, w), car(5).MaterialReplace[7]) << w;
  EXPECT_FLOAT_EQ(car(5).Power, 1.4f);
  // Car 4 has 2 saved but is not selected, so its drivetrain still has the multiplier of 1 it was
  // created with.
  EXPECT_FLOAT_EQ(power(4), 1);
}

struct GuardRow {
  const char* name;
  int selected;
  bool write_keys;  // "Power" + id 0 and "WheelInt" + id 12 for the selected car
  float power;      // what its drivetrain gets
  float brake;      // what its front axle gets
  int design;       // the wheel design on it
};

class PlayTuningGuards : public PlayTuningTest, public ::testing::WithParamInterface<GuardRow> {};

TEST_P(PlayTuningGuards, AbsentKeysBadDesignsAndUntunedCars) {
  const GuardRow& row = GetParam();
  SecurePrefs::SetInt(keys::SelectedCar, row.selected);
  if (row.write_keys) {
    SecurePrefs::SetFloat(keys::Power(row.selected), 0);
    SecurePrefs::SetInt(keys::WheelInt(row.selected), 12);
  }
  // Written in every row, car 8 included, so that the third row's 500 shows the key was ignored
  // and not merely missing.
  SecurePrefs::SetFloat(keys::BrakesFront(row.selected), 900);
  start();
  EXPECT_FLOAT_EQ(power(row.selected), row.power);
  EXPECT_FLOAT_EQ(axles(row.selected).frontAxle.brakeFrictionTorque, row.brake);
  EXPECT_FLOAT_EQ(axles(row.selected).rearAxle.brakeFrictionTorque, 500) << "never written: the car's own";
  EXPECT_EQ(wheel_material(row.selected, 0), car(row.selected).MaterialReplace[static_cast<std::size_t>(row.design)]);
}

// In the second row 12 is not a design the car has and falls back to 0, while the saved power of 0
// is kept. In the third row the same 0 and 12 are in the store, yet car 8 ends with power 1,
// brakes 500 and design 0.
INSTANTIATE_TEST_SUITE_P(Rows, PlayTuningGuards,
                         ::testing::Values(GuardRow{"unwritten_power_is_the_cars_own", 2, false, 1, 900, 0},
                                           GuardRow{"a_saved_0_is_applied_and_design_12_is_0", 2, true, 0, 900, 0},
                                           GuardRow{"car_8_reads_no_keys", 8, true, 1, 500, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

// Id 12 is past the ten records, 0 to 9. Car 0 has 1.6 saved, so a fall back to the first car
// would show up as 1.6 instead of 1.
TEST_F(PlayTuningTest, ASelectedCarWithoutARecordChangesNothing) {
  SecurePrefs::SetInt(keys::SelectedCar, 12);
  SecurePrefs::SetFloat(keys::Power(0), 1.6f);
  start();
  for (int id = 0; id < 10; ++id) EXPECT_FLOAT_EQ(power(id), 1) << id;
}

}  // namespace
