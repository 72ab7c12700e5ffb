#include "driving/speed_gauge.hpp"

#include <gtest/gtest.h>

#include <string>

#include "driving/dashboard_inputs.hpp"
#include "driving/ui_dashboard_display.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "support/test_engine.hpp"

using namespace platform;

namespace {

// A floating car moving at the row's speed, the HUD needle, and the readout with its record.
struct GaugeRow {
  float speed;   // m/s along the car's forward axis
  float needle;  // the needle's angle about the screen axis, with a 135° rest angle
  const char* readout;
};

struct SpeedGaugeTest : ::testing::TestWithParam<GaugeRow> {
  Engine engine;
  Rigidbody* body = nullptr;
  driving::SpeedGauge* gauge = nullptr;
  Text* label = nullptr;
  RectTransform* needle = nullptr;

  void SetUp() override {
    engine.add_subsystem(std::make_unique<PhysicsWorld>());
    engine.begin_build();
    GameObject& readout = engine.create_object("SpeedReadout");
    auto& record = readout.add_component<driving::DashboardInputs>();
    label = &engine.create_object("KMHLabel", &readout.transform()).add_component<Text>();
    readout.add_component<driving::UIDashboardDisplay>().KMHLabel = label;
    needle = &engine.create_object("SpeedNeedle").add_component<RectTransform>();

    GameObject& car = engine.create_object("Car");
    body = &car.add_component<Rigidbody>();
    body->set_use_gravity(false);
    car.add_component<VehicleDrivetrain>();
    gauge = &car.add_component<driving::SpeedGauge>();
    gauge->Needle = needle;
    gauge->NeedleExtraAngle = 135;
    gauge->Inputs = &record;
    engine.end_build();
  }
  void drive(float speed, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      body->set_velocity({0, 0, speed});
      engine.run_frame(1.0f / 60);
    }
  }
};

// 2° of needle per metre per second either way from the rest angle; the readout shows
// |speed × 1.3| rounded to a whole number.
TEST_P(SpeedGaugeTest, TheNeedleAndTheReadoutFollowTheSpeedEitherWay) {
  drive(GetParam().speed, 0.2);
  EXPECT_NEAR(wrap_angle(needle->transform().euler_angles().z), GetParam().needle, 0.05);
  EXPECT_EQ(label->text, GetParam().readout);
}
INSTANTIATE_TEST_SUITE_P(Rows, SpeedGaugeTest,
                         ::testing::Values(GaugeRow{0, 135, "0"}, GaugeRow{10, 115, "13"}, GaugeRow{-10, 115, "13"},
                                           GaugeRow{7.3f, 120.4f, "9"}, GaugeRow{40, 55, "52"}));

TEST_F(SpeedGaugeTest, WithoutANeedleTheReadoutIsNotFedEither) {
  gauge->Needle = nullptr;
  drive(10, 0.2);
  EXPECT_EQ(label->text, "0") << "the record keeps its first value";
}

// The readout refreshes 25 times a second, from the start and again after being hidden.
TEST_F(SpeedGaugeTest, TheReadoutRefreshesAfterItIsShownAgain) {
  drive(10, 0.03);
  EXPECT_EQ(label->text, "") << "the first refresh comes 0.04 s in";
  drive(10, 0.05);
  EXPECT_EQ(label->text, "13");
  GameObject& readout = label->game_object().transform().parent()->game_object();
  readout.set_active(false);
  drive(20, 0.2);
  readout.set_active(true);
  drive(20, 0.1);
  EXPECT_EQ(label->text, "26");
}

}  // namespace
