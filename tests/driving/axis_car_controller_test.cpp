/*
 * Checks how the car input turns pedals, steering, lever, handbrakes and gear keys into the seven
 * values handed to the car, and how the on-screen wheel answers fingers and keys. DrivingFixture
 * builds the HUD, the equipment and the controller, and publishes its own manager through the
 * global instance; its tests set controls, run frames so that they ramp, then call read().
 * WheelFixture needs only a canvas and a wheel, and feeds touches relative to the wheel's centre.
 * The table of cases runs on DrivingFixture, one row to a test.
 */
#include "driving/axis_car_controller.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "driving/dr_object.hpp"
#include "driving/hud_controls.hpp"
#include "driving/ui_steering_wheel_controller.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/new_features_state.hpp"
#include "foundation/ui_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/screen.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "support/test_engine.hpp"

using namespace platform;

namespace {

// The defaults are marks that GetInput has to overwrite: no test here expects a throttle of -1 or
// a gear of -5, so an output left unwritten shows up as a failure. The table below fills the same
// struct by position, so the order of the fields matters to its rows.
struct Inputs {
  float throttle = -1, brake = -1, steer = -1, handbrake = -1, clutch = -1;
  bool start = true;
  int gear = -5;
};

// A HUD with the controls the car input reads, on a 1280x720 canvas.
struct DrivingFixture : ::testing::Test {
  Engine engine;
  foundation::MobileButtons* hud = nullptr;
  // This is a plain pointer to a component the engine owns; it dangles once a test destroys the
  // equipment's object.
  foundation::NewFeaturesState* features = nullptr;
  driving::AxisCarController* controller = nullptr;
  foundation::GameManager manager;  // stands in for the scene's manager: only its steering mode is read

  // The objects are created between begin_build and end_build, and the manager is published before
  // the first frame, so that no frame of the car input runs without a steering mode to read.
  void SetUp() override {
    engine.add_subsystem(std::make_unique<EventSystem>(engine));
    engine.begin_build();
    hud = driving_test::HudControls(engine).hud;
    // The car's equipment lives on an object of its own, as in a play scene, so that a test can
    // take it away and keep the car.
    features = &engine.create_object("NewFeatures").add_component<foundation::NewFeaturesState>();
    controller = &engine.create_object("Car").add_component<driving::AxisCarController>();
    engine.end_build();
    foundation::GameManager::instance = &manager;
    engine.run_frame(1.0f / 60);
  }
  // The manager is a member of the fixture, so the global pointer has to be cleared before the
  // fixture is destroyed, or it would point at a dead object in the next test.
  void TearDown() override { foundation::GameManager::instance = nullptr; }

  // Holds a control the way a key does. Keys and fingers ramp a control at different rates, so the
  // choice between hold and finger decides the numbers a test can expect.
  void hold(const foundation::MobileButtons::ObjectRef& b, bool on) {
    foundation::MobileButtons::ControllerOf(b)->SetKeyHeld(on);
  }
  // Calls the control's pointer handlers directly with an empty event, so the control's place on
  // the screen plays no part here.
  void finger(const foundation::MobileButtons::ObjectRef& b, bool on) {
    foundation::UIController* c = foundation::MobileButtons::ControllerOf(b);
    if (on) {
      c->on_pointer_down({});
    } else {
      c->on_pointer_up({});
    }
  }
  // GetInput works the values out from the state at the moment of the call, so a changed lever or
  // grip brake shows without running a frame; only ramped controls need time first.
  Inputs read() {
    Inputs r;
    controller->GetInput(r.throttle, r.brake, r.steer, r.handbrake, r.clutch, r.start, r.gear);
    return r;
  }
};

TEST_F(DrivingFixture, PedalLeverAndHandbrakesGiveTheDocumentedInputs) {
  hold(hud->gasButton, true);
  testing_support::run_seconds(engine, 1.0);  // the pedal ramps to full
  Inputs drive = read();
  EXPECT_FLOAT_EQ(drive.throttle, 1);
  EXPECT_FLOAT_EQ(drive.brake, 0);
  EXPECT_FLOAT_EQ(drive.handbrake, 0);
  EXPECT_FALSE(drive.start);

  GameObject& lever = engine.create_object("Lever");
  engine.create_object("Knob", &lever.transform()).add_component<RectTransform>();
  auto& dr = lever.add_component<driving::DR_Object>();
  // One change of direction on a new lever selects reverse. The test sees it both in the inputs
  // and in the manager, which the lever keeps informed.
  dr.ChangeDir();
  Inputs reverse = read();
  EXPECT_FLOAT_EQ(reverse.throttle, 0);
  EXPECT_FLOAT_EQ(reverse.brake, 1) << "in reverse the pedal drives the brake input";
  EXPECT_TRUE(manager.IsReverseSelected());

  hold(hud->handbrakeButton, true);
  hold(hud->handbrakeButton2, true);
  engine.run_frame(1.0f / 60);
  // Each handbrake adds 1 to the sum, and one frame is enough for that, while the pedal above was
  // given a second to ramp.
  EXPECT_FLOAT_EQ(read().handbrake, 2);

  features->isGripBrake = true;
  Inputs held = read();
  EXPECT_FLOAT_EQ(held.throttle, 0);
  EXPECT_FLOAT_EQ(held.brake, 0) << "the grip brake cancels the pedal in either direction";
  // The grip brake's 10 replaces the 2 of the handbrakes, which are still held, and is not added
  // to it.
  EXPECT_FLOAT_EQ(held.handbrake, 10);
}

TEST_F(DrivingFixture, SteeringFollowsTheChosenMethod) {
  manager._SteerMode = foundation::SteerMode::Button;
  finger(hud->rightButton, true);
  testing_support::run_seconds(engine, 0.5);
  // Half a second at 1.5 per second gives 0.75; the tolerance of 0.03 leaves room for one frame of
  // the ramp, 1.5 / 60 = 0.025.
  EXPECT_NEAR(read().steer, 0.75f, 0.03f) << "a finger ramps the button at 1.5 per second";
  finger(hud->leftButton, true);
  testing_support::run_seconds(engine, 1.0);
  // After another second both buttons have reached their full 1, so the difference is 0.
  EXPECT_NEAR(read().steer, 0, 1e-4f) << "right minus left";
  finger(hud->leftButton, false);
  testing_support::run_seconds(engine, 0.5);
  // The left button has fallen from 1 by 0.5 * 1.5 to 0.25, while the right one is still at 1: 1 -
  // 0.25 = 0.75.
  EXPECT_NEAR(read().steer, 0.75f, 0.03f) << "released, the left button falls back at the finger's rate";
  finger(hud->rightButton, false);

  manager._SteerMode = foundation::SteerMode::Tilt;
  engine.input().feed_acceleration({0.8f, 0, -0.6f});
  engine.run_frame(1.0f / 60);
  // The steering is twice the sideways acceleration, 2 * 0.8, and may pass the 1 that the buttons
  // stop at.
  EXPECT_FLOAT_EQ(read().steer, 1.6f) << "tilt is not clamped";
}

// A key is up or down: it works a control quickly and lets go at once, a short tap giving a
// short, partial touch of it.
TEST_F(DrivingFixture, KeysWorkTheControlsQuicklyAndLetGoAtOnce) {
  manager._SteerMode = foundation::SteerMode::Button;
  hold(hud->gasButton, true);
  hold(hud->rightButton, true);
  // Three frames. A finger would have reached only 0.075 by now, so the bounds of 0.3 and 0.6 tell
  // the key's rate from the finger's and also show that the key does not jump straight to full.
  testing_support::run_seconds(engine, 0.05);
  Inputs tap = read();
  EXPECT_GT(tap.steer, 0.3f);
  EXPECT_LT(tap.steer, 0.6f);
  testing_support::run_seconds(engine, 0.1);
  EXPECT_FLOAT_EQ(read().throttle, 1);
  EXPECT_FLOAT_EQ(read().steer, 1);
  hold(hud->gasButton, false);
  hold(hud->rightButton, false);
  testing_support::run_seconds(engine, 0.15);
  EXPECT_FLOAT_EQ(read().throttle, 0);
  EXPECT_FLOAT_EQ(read().steer, 0);

  // A finger taking over a key's control ramps it at the finger's rate.
  hold(hud->gasButton, true);
  testing_support::run_seconds(engine, 0.2);
  finger(hud->gasButton, true);
  hold(hud->gasButton, false);
  finger(hud->gasButton, false);
  testing_support::run_seconds(engine, 0.2);
  // The key had brought the pedal to 1. The finger let go last, so the pedal falls at the finger's
  // rate: 1 - 0.2 * 1.5 = 0.7. At the key's rate it would already be at 0.
  EXPECT_NEAR(read().throttle, 0.7f, 0.03f);
}

TEST_F(DrivingFixture, WithoutCarFeaturesTheCarIsHeld) {
  manager._SteerMode = foundation::SteerMode::Button;
  hold(hud->gasButton, true);
  hold(hud->rightButton, true);
  testing_support::run_seconds(engine, 1.0);
  // Proves first that the held pedal does reach the car, or the zero throttle below would show
  // nothing.
  ASSERT_FLOAT_EQ(read().throttle, 1);

  platform::Ref<driving::AxisCarController> car = controller;
  destroy(&features->game_object());
  // The frame lets the destruction take effect; the checks after it confirm that the equipment is
  // gone and the car input is not.
  engine.run_frame(1.0f / 60);
  ASSERT_EQ(foundation::NewFeaturesState::instance, nullptr);
  ASSERT_TRUE(car) << "the car's input outlives its equipment";
  Inputs r = read();
  EXPECT_FLOAT_EQ(r.throttle, 0) << "the held gas pedal does not reach the car";
  EXPECT_FLOAT_EQ(r.brake, 0);
  EXPECT_FLOAT_EQ(r.steer, 0);
  // A car without equipment gets the handbrake and gear 0, whereas one with equipment but no
  // gearbox gets no handbrake and gear 1, as the table's rows show.
  EXPECT_FLOAT_EQ(r.handbrake, 1);
  EXPECT_FLOAT_EQ(r.clutch, 0);
  EXPECT_FALSE(r.start);
  EXPECT_EQ(r.gear, 0);
}

struct WheelFixture : ::testing::Test {
  Engine engine;
  driving::UISteeringWheelController* wheel = nullptr;
  Vec2 center;
  void SetUp() override {
    Screen::set_size(1280, 720);
    engine.add_subsystem(std::make_unique<EventSystem>(engine));
    engine.begin_build();
    GameObject& canvas = engine.create_object("Canvas");
    canvas.add_component<RectTransform>();
    canvas.add_component<Canvas>();
    GameObject& w = engine.create_object("Wheel", &canvas.transform());
    w.add_component<RectTransform>().size_delta = {300, 300};
    w.add_component<Image>();
    wheel = &w.add_component<driving::UISteeringWheelController>();
    engine.end_build();
    engine.run_frame(1.0f / 60);
    // The centre is read after the first frame, once the wheel has worked it out. It is in the
    // same pixels as the touches, which the tests give as offsets from it.
    center = wheel->steeringWheelCenter;
  }
  void frame() { engine.run_frame(1.0f / 60); }
};

TEST_F(WheelFixture, DeadZoneLimitAndReturnToCentre) {
  // A finger within 5 pixels of the centre turns nothing.
  engine.input().feed_touch_down(1, center + Vec2{0, 3});
  frame();
  engine.input().feed_touch_move(1, center + Vec2{3, 0});
  frame();
  engine.input().feed_touch_move(1, center + Vec2{0, -4});
  frame();
  // The three points go half way round the centre, which further out would be 180 degrees; at 3
  // and 4 pixels away they add nothing, though the wheel still counts as pressed.
  EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 0);
  EXPECT_TRUE(wheel->isSteeringWheelPressed());

  // Out and round, clockwise over the top: right of the centre the angle grows.
  const Vec2 path[] = {{0, 100}, {70, 70}, {100, 0}, {70, -70}, {1, -100}};
  for (Vec2 p : path) {
    engine.input().feed_touch_move(1, center + p);
    frame();
  }
  EXPECT_NEAR(wheel->steeringWheelAngle, 180, 1.0f);
  // Round again on the left side, which keeps turning the same way, past the limit.
  const Vec2 more[] = {{-70, -70}, {-100, 0}, {-70, 70}, {-1, 100}, {70, 70}, {100, 0}};
  for (Vec2 p : more) {
    engine.input().feed_touch_move(1, center + p);
    frame();
  }
  // The finger has now gone round by 450 degrees in all, but the wheel stops at 270, which is
  // where the input reaches 1.
  EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 270);
  EXPECT_FLOAT_EQ(wheel->input, 1.0f);

  engine.input().feed_touch_up(1, center + Vec2{100, 0});
  frame();
  EXPECT_FALSE(wheel->isSteeringWheelPressed());
  // Setting the angle by hand gives the return a known start. It covers 20 degrees a frame, and
  // the second frame stops at 0 instead of swinging on to -10.
  wheel->steeringWheelAngle = 30;
  frame();
  EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 10);
  frame();
  EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 0);
}

TEST(SteeringWheelInput, RoundsToHundredthsWithHalvesToEven) {
  // The input is worked out from the angle alone, so a wheel without an engine or a canvas is
  // enough.
  driving::UISteeringWheelController w;
  struct Row {
    float angle, input;
  };
  // The angle is divided by 270 and rounded to two places: 1.35 gives 0.005, which goes down to
  // the even 0.00, and 4.05 gives 0.015, which goes up to the even 0.02. Rounding halves upwards
  // would turn the first of these into 0.01.
  const Row rows[] = {{2.7f, 0.01f}, {1.35f, 0.0f}, {4.05f, 0.02f}, {-135, -0.5f}, {270, 1.0f}};
  for (const Row& r : rows) {
    w.steeringWheelAngle = r.angle;
    EXPECT_FLOAT_EQ(w.GetSteeringWheelInput(), r.input) << r.angle;
  }
}

}  // namespace

namespace {

TEST_F(WheelFixture, SteeringKeysTurnTheWheelAndItReturnsWhenTheyAreReleased) {
  engine.input().feed_key("Right", true);
  for (int i = 0; i < 30; ++i) frame();  // half a second at 540 degrees per second
  EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 270);
  EXPECT_FLOAT_EQ(wheel->input, 1.0f);
  engine.input().feed_key("Right", false);
  // At the 20 degrees a frame seen in the release test, 270 degrees take 13.5 frames, so 14 bring
  // the wheel to 0.
  for (int i = 0; i < 14; ++i) frame();
  EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 0);
}

TEST_F(DrivingFixture, WithoutATiltSensorTheSteeringKeysTiltTheDevice) {
  manager._SteerMode = foundation::SteerMode::Tilt;
  engine.input().feed_key("A", true);
  engine.run_frame(1.0f / 60);
  // No acceleration is fed in this test, so the key supplies the tilt. It passes through the same
  // doubling as a real one, and is negative because A steers left.
  EXPECT_FLOAT_EQ(read().steer, -2 * platform::Input::kEmulatedTilt);
}

}  // namespace

namespace {

// The input cases, one row each: the controls as the row sets them, and the seven inputs the car
// is handed. The fixture's scene has no drive/reverse lever, so a row that adds none drives
// forward.
struct InputCase {
  const char* what;
  // Gets the fixture as an argument because the rows are built before any fixture exists.
  std::function<void(DrivingFixture&)> set;
  Inputs expected;
  // Kept apart from `set` because a second of frames runs after that: a shift pressed there would
  // be long past when the inputs are read.
  const char* press = nullptr;  // a button that goes down in the frame the inputs are read
};
// GoogleTest finds this function by its name and prints the row's description with a failure,
// since the test names carry only an index.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.what; }

// The helpers are captured by copy, as the rows outlive this function and references to its locals
// would dangle.
std::vector<InputCase> input_cases() {
  auto gas = [](DrivingFixture& f) { f.hold(f.hud->gasButton, true); };
  auto lever = [](DrivingFixture& f) {
    GameObject& o = f.engine.create_object("Lever");
    f.engine.create_object("Knob", &o.transform()).add_component<RectTransform>();
    o.add_component<driving::DR_Object>().ChangeDir();
  };
  // The gears count from neutral: 1 is neutral, 2 is first and 4 is third, so shifting up from
  // third is expected to give 5.
  auto gearbox = [](DrivingFixture& f, int gear, bool hShifter) {
    auto& box = f.controller->game_object().add_component<VehicleDrivetrain>();
    box.isHShifter = hShifter;
    box.shift_to(gear);
    box.set_enabled(false);  // so that the car asks for no gear itself and the box keeps this one
  };
  return {
      {"no lever in the scene: the pedal drives forward", gas, {1, 0, 0, 0, 0, false, 1}},
      {"reverse: the pedal is the brake",
       [=](DrivingFixture& f) {
         gas(f);
         lever(f);
       },
       {0, 1, 0, 0, 0, false, 1}},
      {"grip brake: no pedal either way, handbrake 10",
       [=](DrivingFixture& f) {
         gas(f);
         f.features->isGripBrake = true;
       },
       {0, 0, 0, 10, 0, false, 1}},
      {"both handbrakes",
       [](DrivingFixture& f) {
         f.hold(f.hud->handbrakeButton, true);
         f.hold(f.hud->handbrakeButton2, true);
       },
       {0, 0, 0, 2, 0, false, 1}},
      {"tilt, unclamped",
       [](DrivingFixture& f) {
         f.manager._SteerMode = foundation::SteerMode::Tilt;
         f.engine.input().feed_acceleration({0.8f, 0, -0.6f});
       },
       {0, 0, 1.6f, 0, 0, false, 1}},
      {"the clutch is the axis named by clutchAxis",
       [](DrivingFixture& f) {
         // W moves the "Vertical" axis here and nothing else: this fixture has no key map to pass
         // it to the gas pedal, so the throttle stays 0. The next row leaves the axis name as it
         // is and gets no clutch.
         f.controller->clutchAxis = "Vertical";
         f.engine.input().feed_key("W", true);
       },
       {0, 0, 0, 0, 1, false, 1}},
      {"no axis of the clutch's name: no clutch", [](DrivingFixture&) {}, {0, 0, 0, 0, 0, false, 1}},
      {"the start-engine button held",
       [](DrivingFixture& f) { f.engine.input().feed_key("StartEngine", true); },
       {0, 0, 0, 0, 0, true, 1}},
      {"shifting up from the top gear keeps the top gear",
       [=](DrivingFixture& f) { gearbox(f, VehicleDrivetrain::kTopGear, false); },
       {0, 0, 0, 0, 0, false, VehicleDrivetrain::kTopGear},
       "ShiftUp"},
      {"shifting down from reverse keeps reverse",
       [=](DrivingFixture& f) { gearbox(f, VehicleDrivetrain::kReverse, false); },
       {0, 0, 0, 0, 0, false, VehicleDrivetrain::kReverse},
       "ShiftDown"},
      {"shifting up from third",
       [=](DrivingFixture& f) { gearbox(f, 4, false); },
       {0, 0, 0, 0, 0, false, 5},
       "ShiftUp"},
      {"an H-pattern shifter in third",
       [=](DrivingFixture& f) {
         // The box itself is in gear 2, so the expected 4 can come only from the held shifter
         // position. In the next row, with nothing held, the same box gives 1.
         gearbox(f, 2, true);
         f.engine.input().feed_key("third", true);
       },
       {0, 0, 0, 0, 0, false, 4}},
      {"an H-pattern shifter with no position held is in neutral",
       [=](DrivingFixture& f) { gearbox(f, 2, true); },
       {0, 0, 0, 0, 0, false, 1}},
  };
}

class InputTable : public DrivingFixture, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputTable, EachSettingOfTheControlsGivesItsInputs) {
  const InputCase& c = GetParam();
  c.set(*this);
  testing_support::run_seconds(engine, 1.0);  // the controls ramp to full
  if (c.press) {
    engine.input().feed_key(c.press, true);
    engine.run_frame(1.0f / 60);
  }
  const Inputs r = read();
  EXPECT_NEAR(r.throttle, c.expected.throttle, 1e-5f);
  EXPECT_NEAR(r.brake, c.expected.brake, 1e-5f);
  EXPECT_NEAR(r.steer, c.expected.steer, 1e-5f);
  EXPECT_NEAR(r.handbrake, c.expected.handbrake, 1e-5f);
  EXPECT_NEAR(r.clutch, c.expected.clutch, 1e-5f);
  EXPECT_EQ(r.start, c.expected.start);
  EXPECT_EQ(r.gear, c.expected.gear);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputTable, ::testing::ValuesIn(input_cases()),
                         [](const ::testing::TestParamInfo<InputCase>& row) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, which rules out the descriptions with their spaces and colons.
                           return "Row" + std::to_string(row.index);
                         });

// The car's equipment switches the input off with the engine: no held control reaches the car
// until it is switched on again.
TEST_F(DrivingFixture, SwitchedOffWithTheEngineNoInputReachesTheCar) {
  hold(hud->gasButton, true);
  hold(hud->handbrakeButton, true);
  testing_support::run_seconds(engine, 1.0);
  // These tests read the values the controller keeps from its last frame, not a fresh GetInput, as
  // it is the per-frame update that switching off has to clear.
  ASSERT_FLOAT_EQ(controller->throttle_input(), 1);
  controller->set_enabled(false);
  testing_support::run_seconds(engine, 0.5);
  EXPECT_FLOAT_EQ(controller->throttle_input(), 0);
  EXPECT_FLOAT_EQ(controller->handbrake_input(), 0);
  controller->set_enabled(true);
  engine.run_frame(1.0f / 60);
  // One frame is enough, because the pedal was held and at full all the while; only its way to the
  // car was cut.
  EXPECT_FLOAT_EQ(controller->throttle_input(), 1);
  EXPECT_FLOAT_EQ(controller->handbrake_input(), 1);
}

TEST_F(WheelFixture, ATapWithoutADragLetsTheWheelGoWhenTheFingerLifts) {
  engine.input().feed_touch_down(1, center + Vec2{80, 60});
  frame();
  EXPECT_TRUE(wheel->isSteeringWheelPressed());
  engine.input().feed_touch_up(1, center + Vec2{80, 60});
  frame();
  EXPECT_FALSE(wheel->isSteeringWheelPressed()) << "the wheel is not stuck in the hand";
  wheel->steeringWheelAngle = 30;
  frame();
  frame();
  EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 0) << "released, it returns to the centre";
}

TEST_F(WheelFixture, APressTakesTheWheelsCentreAsItIsNow) {
  // The window grows; before the wheel's next frame a finger goes down straight above the new
  // centre and drags a quarter round to its right.
  Screen::set_size(1920, 1080);
  const Vec2 now = wheel->game_object().get_component<RectTransform>()->screen_center();
  // Makes sure the centre really moved, as otherwise a wheel still using its old centre would pass
  // too.
  ASSERT_GT((now - center).length(), 10.0f);
  engine.input().feed_touch_down(1, now + Vec2{0, 100});
  frame();
  engine.input().feed_touch_move(1, now + Vec2{100, 0});
  frame();
  EXPECT_NEAR(wheel->steeringWheelAngle, 90, 1.0f);
}

}  // namespace
