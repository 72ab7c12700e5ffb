// The player's car driven from the keyboard, and from the keyboard and mouse together, through
// the HUD's controls: keys and a finger hold the same press-and-hold controls, the lever and the
// car input turn them into pedals and steering, and a real car answers on flat ground.
#include <gtest/gtest.h>

#include <cmath>

#include "driving/axis_car_controller.hpp"
#include "driving/dr_object.hpp"
#include "driving/hud_controls.hpp"
#include "driving/ui_steering_wheel_controller.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/hud_key_map.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/new_features_state.hpp"
#include "foundation/ui_controller.hpp"
#include "platform/core/screen.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/vehicle/vehicle_fixture.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;
// The starter taxi of the catalogue.
const VehicleSetup kStarter{1000, 110, 150, 4300, 1500, 5000, 1.0f};

// The engine, the car with its parts and its driver, and helpers such as speed() and pos() come
// from CarRig; this fixture adds the HUD, the key map and the lever on top. A key therefore goes
// the whole way: key map, HUD control or lever, car input, wheels.
struct KeysDriving : ::testing::Test, vehicle_test::CarRig {
  foundation::GameManager manager;  // stands in for the scene's manager: steering mode and lever state
  foundation::MobileButtons* hud = nullptr;
  driving::UISteeringWheelController* wheel = nullptr;
  driving::DR_Object* lever = nullptr;

  void SetUp() override {
    engine.add_subsystem(std::make_unique<EventSystem>(engine));
    engine.begin_build();
    driving_test::HudControls controls(engine);
    GameObject& canvas = *controls.canvas;
    hud = controls.hud;

    GameObject& wheel_object = engine.create_object("Wheel", &canvas.transform());
    wheel_object.add_component<RectTransform>().size_delta = {240, 240};
    wheel_object.add_component<Image>();
    wheel = &wheel_object.add_component<driving::UISteeringWheelController>();

    GameObject& lever_object = engine.create_object("Lever", &canvas.transform());
    lever_object.add_component<RectTransform>().size_delta = {80, 160};
    lever_object.add_component<Image>();
    auto& lever_button = lever_object.add_component<Button>();
    engine.create_object("Knob", &lever_object.transform()).add_component<RectTransform>();
    lever = &lever_object.add_component<driving::DR_Object>();
    // The listener holds a Ref and checks it on each click, so a click after the lever is gone
    // does nothing instead of reaching a dead object.
    Ref<driving::DR_Object> ref = lever;
    lever_button.on_click.add_listener([ref] {
      if (driving::DR_Object* l = ref.get()) l->ChangeDir();
    });
    // The key map works the lever through its button, so a key that changes direction takes the
    // same path as a click on the screen.
    engine.create_object("Keys").add_component<foundation::HudKeyMap>().LeverButton = &lever_button;
    engine.create_object("NewFeatures").add_component<foundation::NewFeaturesState>();

    flat_ground();
    make_car(kStarter);
    driver->set_enabled(false);  // the HUD drives this car
    // The car input needs to be told which wheel to read, or the wheel method of steering would
    // have no source.
    car->add_component<driving::AxisCarController>().SteerController = wheel;
    engine.end_build();
    foundation::GameManager::instance = &manager;
    manager._SteerMode = foundation::SteerMode::Button;
    run(2);  // settled on its springs
  }
  void TearDown() override { foundation::GameManager::instance = nullptr; }

  void key(const char* name, bool down) { engine.input().feed_key(name, down); }
  void frames_for(float seconds) {
    // The half added before the cast rounds to the nearest frame: 0.3 s is 18 frames, which a
    // plain cast could cut to 17 through float error.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.run_frame(kFrame);
  }
  float wheel_angle() const { return parts.dynamics->wheels().front()->steer_angle(); }
  float heading() const {
    Vec3 f = car->transform().forward();
    // Degrees from the +z axis, growing towards +x, so a turn to the right is positive. The value
    // jumps at 180, so differences of headings hold only for small turns near the start direction.
    return std::atan2(f.x, f.z) * kRadToDeg;
  }
  // Full gas from the keyboard up to `kmh`; the time it took.
  float key_gas_to(float kmh) {
    // The key is left down on return, so a caller that wants the car to coast has to release it.
    key("W", true);
    float t = 0;
    // The speed is in metres per second, hence the 3.6. The limit of 20 s ends the loop for a car
    // that never gets there, and the caller's check on the time or the speed then fails.
    while (speed() * 3.6f < kmh && t < 20) {
      engine.run_frame(kFrame);
      t += kFrame;
    }
    return t;
  }
};

TEST_F(KeysDriving, TheGasKeyMovesTheCarAtOnceAndReaches50KmhWithinFiveSeconds) {
  float start = pos().z;
  key("W", true);
  frames_for(0.3f);
  float moved = pos().z - start;
  // The clock starts with the key, so the 0.3 s already driven count towards the five seconds.
  float t = 0.3f + key_gas_to(50);
  std::printf("from the W key: %.1f cm in 0.3 s, 50 km/h after %.2f s\n", moved * 100, t);
  EXPECT_GT(moved, 0.05f) << "moving within 0.3 s of the key";
  EXPECT_LT(t, 5.0f);
}

TEST_F(KeysDriving, BackKeyReversesAtOnceEvenWithTheGasKeyStillHeld) {
  // Nose against a wall, still pushing.
  auto& wall = engine.create_object("Wall");
  wall.transform().set_position({0, 1, 12});
  // The wall is one metre thick around z = 12, so its near face is at 11.5, and it is wide enough
  // that the car cannot slip past.
  wall.add_component<BoxCollider>().set_size({20, 2, 1});
  key("W", true);
  frames_for(5);
  // The car must be at rest against the wall, or the backwards movement measured below would start
  // from an unknown state.
  ASSERT_LT(std::fabs(speed()), 0.3f) << "stopped by the wall";
  float pushed = pos().z;

  key("S", true);  // W is still down
  frames_for(1.2f);
  // S pressed while W is down wins: the lever goes to reverse and the car backs away.
  EXPECT_TRUE(lever->isRear);
  EXPECT_LT(pos().z, pushed - 0.5f) << "backing away from the wall";
  EXPECT_LT(speed(), -1.0f);

  key("S", false);  // W alone again: the lever goes back to drive only on W's next press
  frames_for(0.2f);
  EXPECT_TRUE(lever->isRear);
  key("W", false);
  frames_for(0.1f);
  key("W", true);
  frames_for(0.1f);
  // It is the new press that moves the lever back to drive; W merely staying down, as checked
  // above, does not.
  EXPECT_FALSE(lever->isRear);
}

struct TapCase {
  // The name also becomes part of the test's name, so it must be a single plain word.
  const char* name;
  foundation::SteerMode mode;
};

class KeyTap : public KeysDriving, public ::testing::WithParamInterface<TapCase> {};

// A short tap of a steering key at 50 km/h: the car edges over about a lane instead of turning
// into the buildings, and the wheels are straight again within 0.3 s of the release.
TEST_P(KeyTap, AtFiftyATapChangesLanesAndTheWheelsCentreQuickly) {
  manager._SteerMode = GetParam().mode;
  key_gas_to(50);
  // The car coasts from here on, so the tap is the only control at work while its effect is
  // measured.
  key("W", false);
  float x0 = pos().x;
  float h0 = heading();
  key("D", true);
  frames_for(0.2f);
  EXPECT_GT(wheel_angle(), 1.0f) << "the tap steers";
  key("D", false);
  float centred = 0;
  // Counts the frames until the front wheels are within 0.2 degrees of straight; the 2 s limit
  // ends the loop if they never are, and the check for 0.3 s then fails.
  while (std::fabs(wheel_angle()) > 0.2f && centred < 2) {
    engine.run_frame(kFrame);
    centred += kFrame;
  }
  // Two more seconds, some 28 m at 50 km/h, let the small change of heading grow into a sideways
  // distance that can be measured.
  frames_for(2);
  float turned = heading() - h0;
  float moved = pos().x - x0;
  std::printf("%s: wheels straight %.2f s after the release; heading %+.1f deg, %.1f m across\n", GetParam().name,
              centred, turned, moved);
  EXPECT_LT(centred, 0.3f);
  // The lower bounds matter as much as the upper ones: they show that the tap had an effect and
  // that it went to the right.
  EXPECT_GT(turned, 0.5f);
  EXPECT_LT(turned, 8.0f) << "a tap is not a turn into the buildings";
  EXPECT_GT(moved, 0.5f);
  EXPECT_LT(moved, 6.0f);
}

INSTANTIATE_TEST_SUITE_P(Methods, KeyTap,
                         ::testing::Values(TapCase{"buttons", foundation::SteerMode::Button},
                                           TapCase{"wheel", foundation::SteerMode::Steer},
                                           TapCase{"tilt", foundation::SteerMode::Tilt}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(KeysDriving, AHeldSteeringKeyTurnsTheWheelsLessAtSpeed) {
  key("D", true);
  frames_for(0.5f);
  float standing = wheel_angle();
  // Released before the run-up so that the car gathers speed in a straight line. W stays down
  // afterwards, so the second reading is taken under gas.
  key("D", false);
  key_gas_to(50);
  key("D", true);
  frames_for(0.5f);
  float at_fifty = wheel_angle();
  std::printf("full steering from a key: %.1f deg standing, %.1f deg at 50 km/h\n", standing, at_fifty);
  EXPECT_NEAR(standing, 35.0f, 0.5f);
  EXPECT_LT(at_fifty, 10.0f);
  // The lower bound keeps the reduction from going so far that the car can no longer be steered at
  // speed.
  EXPECT_GT(at_fifty, 2.0f);
}

TEST_F(KeysDriving, TheGamepadTriggersAndStickWorkTheirControlsAsFarAsTheyArePushed) {
  const auto* input = car->get_component<driving::AxisCarController>();
  ASSERT_NE(input, nullptr);
  engine.input().feed_gamepad_axis("righttrigger", 0.5f);
  engine.input().feed_gamepad_axis("leftx", 0.6f);
  frames_for(0.3f);
  // Unlike a key, which always goes to full, a half-pulled trigger holds the pedal at half; 0.3 s
  // is time enough for the control to get there.
  EXPECT_NEAR(input->input().throttle, 0.5f, 0.01f);
  EXPECT_NEAR(input->input().steer, 0.6f, 0.01f);
  engine.input().feed_gamepad_axis("righttrigger", 1);
  engine.input().feed_gamepad_axis("leftx", -1);
  frames_for(0.3f);
  EXPECT_FLOAT_EQ(input->input().throttle, 1);
  EXPECT_FLOAT_EQ(input->input().steer, -1);
  engine.input().feed_gamepad_axis("righttrigger", 0);
  engine.input().feed_gamepad_axis("leftx", 0);
  engine.input().feed_gamepad_axis("lefttrigger", 0.7f);
  frames_for(0.3f);
  EXPECT_TRUE(lever->isRear) << "the left trigger reverses";
  // Pulling the left trigger moves the lever to reverse, and in reverse the pedal's value arrives
  // as the brake input, here 0.7.
  EXPECT_NEAR(input->input().brake, 0.7f, 0.01f);
  EXPECT_FLOAT_EQ(input->input().steer, 0);
}

// The mouse is one finger: it steers with the on-screen buttons or wheel while the keys work
// the pedals.
TEST_F(KeysDriving, TheMouseSteersWhileTheKeysPressTheGas) {
  GameObject& right = *hud->rightButton.get();
  std::optional<Vec2> at = ui_find_center(right);
  ASSERT_TRUE(at);
  key("W", true);
  engine.input().feed_touch_down(0, *at);
  // A finger's ramp of 1.5 per second takes about 0.67 s to reach 1, so the steering is at full
  // well before the checks.
  frames_for(1.5f);
  const auto* input = car->get_component<driving::AxisCarController>();
  ASSERT_NE(input, nullptr);
  // A reference to the car input's own values, so the checks after the change of method see the
  // later frames without fetching it again.
  const VehicleInput& in = input->input();
  EXPECT_FLOAT_EQ(in.throttle, 1);
  EXPECT_FLOAT_EQ(in.steer, 1);
  EXPECT_GT(wheel_angle(), 5.0f);
  EXPECT_GT(speed(), 3.0f);
  // The finger is lifted before the method changes, since the same finger 0 goes down on the wheel
  // next.
  engine.input().feed_touch_up(0, *at);
  engine.run_frame(kFrame);

  manager._SteerMode = foundation::SteerMode::Steer;
  std::optional<Vec2> c = ui_find_center(wheel->game_object());
  ASSERT_TRUE(c);
  engine.input().feed_touch_down(0, *c + Vec2{0, 100});
  engine.run_frame(kFrame);
  // From straight above the centre to its right is 90 degrees clockwise. The finger stays down, so
  // the wheel holds its angle: 90 / 270 rounds to 0.33.
  engine.input().feed_touch_move(0, *c + Vec2{100, 0});
  frames_for(0.3f);
  EXPECT_FLOAT_EQ(in.throttle, 1);
  EXPECT_NEAR(in.steer, 90.0f / 270.0f, 0.02f) << "a quarter turn of the wheel";
}

}  // namespace
