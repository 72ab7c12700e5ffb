// The small play-scene components: press-and-hold controls, the start-of-play grip brake, the
// tutorial panel, the fade-in screen, button sounds, and the HUD registry's car reset and camera.
#include <gtest/gtest.h>

#include "foundation/black_screen.hpp"
#include "foundation/load_break.hpp"
#include "foundation/play_sound.hpp"
#include "foundation/saved_keys.hpp"
#include "foundation/tutorial.hpp"
#include "foundation/ui_controller.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_synth.hpp"
#include "platform/core/screen.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "play_scene_fixture.hpp"

namespace foundation_test {
namespace {

using foundation::UIController;
using platform::Vec2;

// A canvas in a fresh engine with an event system, for pointer tests.
class HudElementTest : public PlaySceneTest {
 protected:
  // The screen size is fixed so that touch points given in pixels always meet the same element,
  // and the event system has to be present before a touch is fed.
  void SetUp() override {
    PlaySceneTest::SetUp();
    platform::Screen::set_size(1280, 720);
    engine.add_subsystem(std::make_unique<platform::EventSystem>(engine));
    GameObject& c = make("Canvas");
    c.add_component<platform::RectTransform>();
    c.add_component<platform::Canvas>();
    canvas = &c;
  }
  GameObject& element(const std::string& name, Vec2 center, Vec2 size) {
    GameObject& o = make(name, canvas);
    auto& rt = o.add_component<platform::RectTransform>();
    // With both anchors in the corner, the anchored position counts from that corner. A touch can
    // then use the same numbers as the element's centre, such as 1100, 200 for the pedal.
    rt.anchor_min = rt.anchor_max = {0, 0};
    rt.size_delta = size;
    rt.set_anchored_position(center);
    o.add_component<platform::Image>();
    return o;
  }
  void touch(bool down, Vec2 at) {
    if (down) {
      engine.input().feed_touch_down(0, at);
    } else {
      engine.input().feed_touch_up(0, at);
    }
    // Feeding the input only queues the touch; the frame delivers it, so callers can check the
    // result straight away.
    frame();
  }
  GameObject* canvas = nullptr;
};

TEST_F(HudElementTest, AFingerHoldsThePedalWhichRampsAtItsSensitivityAndShortens) {
  GameObject& pedal = element("gasButton", {1100, 200}, {120, 200});
  UIController& c = pedal.add_component<UIController>();
  c.effect1 = true;
  c.effect1_value = 20;
  c.effect1_speed = 100;
  // The control needs a frame to take its heights from the rectangle: 200 by default, and 200 - 20
  // = 180 when pressed.
  frame();
  EXPECT_EQ(c.DefaultHeight(), 200.0f);
  EXPECT_EQ(c.PressedHeight(), 180.0f);

  touch(true, {1100, 200});
  EXPECT_TRUE(c.pressing);
  seconds(0.5);
  // The input rises by 1.5 per second: 0.75 after half a second. A full second would give 1.5, so
  // the later check for 1 also proves the upper limit.
  EXPECT_NEAR(c.input, 0.75f, 0.03f);
  auto& rt = of(pedal.get_component<platform::RectTransform>());
  EXPECT_EQ(rt.size().y, 180.0f) << "shortened at 100 units per second, stopping at the pressed height";
  EXPECT_EQ(rt.size().x, 120.0f);
  seconds(0.5);
  EXPECT_EQ(c.input, 1.0f);

  touch(false, {300, 300});  // lifted elsewhere: the pedal that took the finger lets go
  EXPECT_FALSE(c.pressing);
  seconds(0.4);
  // Release falls at the same rate: 1 - 0.4 * 1.5 = 0.4. The 20 units of height need only 0.2 s to
  // return, so they are back before the input reaches 0.
  EXPECT_NEAR(c.input, 0.4f, 0.03f);
  seconds(0.1);
  EXPECT_NEAR(rt.size().y, 200.0f, 0.01f);
  seconds(1);
  EXPECT_EQ(c.input, 0.0f);
}

TEST_F(HudElementTest, AKeyAndAFingerHoldTheSameControl) {
  UIController& c = element("handbrakeButton", {200, 200}, {120, 120}).add_component<UIController>();
  frame();
  c.SetKeyHeld(true);
  EXPECT_TRUE(c.pressing);
  touch(true, {200, 200});
  touch(false, {200, 200});
  // The two holds are kept apart, and the control is released only when both have ended.
  EXPECT_TRUE(c.pressing) << "lifting the finger leaves the key's hold";
  c.SetKeyHeld(false);
  EXPECT_FALSE(c.pressing);
}

TEST_F(HudElementTest, AControlHiddenUnderTheFingerDoesNotStayHeld) {
  GameObject& o = element("leftButton", {200, 200}, {120, 120});
  UIController& c = o.add_component<UIController>();
  frame();
  touch(true, {200, 200});
  EXPECT_TRUE(c.pressing);
  o.set_active(false);
  // Checked with no frame in between, so hiding the control has to drop the hold at once.
  EXPECT_FALSE(c.pressing);
}

TEST_F(PlaySceneTest, LoadBreakHoldsTheCarForTheFirstTwoSecondsOfGameTime) {
  // extra adds objects to the scene that Start() builds, so it must be set before that call.
  extra = [] { make("LoadBreak").add_component<foundation::LoadBreak>(); };
  Start();
  EXPECT_TRUE(features->isGripBrake);
  seconds(1.9);
  EXPECT_TRUE(features->isGripBrake);
  engine.set_time_scale(0);
  // Thirty frames at scale 0 add no game time. The count stays at 1.9 s, and the later 0.15 s
  // takes it to 2.05, just past the limit.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_TRUE(features->isGripBrake) << "a frozen game keeps the car held";
  engine.set_time_scale(1);
  seconds(0.15);
  EXPECT_FALSE(features->isGripBrake);
}

TEST_F(PlaySceneTest, TheTutorialPanelIsOfferedOnce) {
  GameObject* panel = nullptr;
  foundation::Tutorial* tutorial = nullptr;
  // Captured by reference because the second Start() builds a new panel and tutorial; both
  // pointers must then refer to the new objects, not to the destroyed ones.
  extra = [&] {
    panel = &make("TutorialPanel");
    tutorial = &make("Tutorial").add_component<foundation::Tutorial>();
    tutorial->Kill = panel;
  };
  Start();
  EXPECT_TRUE(of(panel).active_self());
  EXPECT_EQ(platform::PlainPrefs::GetInt(foundation::keys::FirstEnter3), 1);
  of(tutorial).Close();
  EXPECT_FALSE(of(panel).active_self());
  Start();
  EXPECT_FALSE(of(panel).active_self());
}

TEST_F(HudElementTest, BlackScreenFadesOutInAboutTwoSecondsThenLetsTouchesThroughAndHides) {
  GameObject& o = element("BlackScreen", {640, 360}, {1280, 720});
  platform::Image& image = of(o.get_component<platform::Image>());
  image.color = platform::Color::black();
  image.set_enabled(false);
  o.add_component<foundation::BlackScreen>();
  frame();
  EXPECT_TRUE(image.enabled());
  seconds(0.9);
  EXPECT_GT(image.color.a, 0.5f);
  EXPECT_TRUE(image.raycast_target);
  // The checks at about 0.9 s and 1.1 s lie on either side of half opacity. Touches are blocked
  // while the image is mostly opaque and pass once it is below half, well before the object hides.
  seconds(0.2);
  EXPECT_LT(image.color.a, 0.5f);
  EXPECT_FALSE(image.raycast_target);
  EXPECT_EQ(image.color.r, 0.0f);
  EXPECT_TRUE(o.active_self());
  seconds(0.85);
  EXPECT_FALSE(o.active_self());
}

TEST_F(HudElementTest, EachClickPlaysTheButtonsSoundOnce) {
  GameObject& o = element("Button", {640, 360}, {200, 80});
  platform::Button& button = o.add_component<platform::Button>();
  foundation::PlaySound& sound = o.add_component<foundation::PlaySound>();
  frame();
  // The component creates this child itself, so a frame has to run before it can be found.
  GameObject& child = of(o.find_child("_sound"));
  auto& source = of(child.get_component<platform::AudioSource>());
  EXPECT_FALSE(source.loop);
  EXPECT_FALSE(source.play_on_awake);
  button.press();
  EXPECT_FALSE(source.is_playing()) << "no clip set, no sound";
  // The clip is set after the component has started, so it has to be read at each click and not
  // stored once.
  sound._audio = platform::AudioSynth::click();
  touch(true, {640, 360});
  touch(false, {640, 360});
  EXPECT_TRUE(source.is_playing());
}

TEST_F(PlaySceneTest, ResetCarStandsTheCarUprightLiftsItAndStopsIt) {
  engine.add_subsystem(std::make_unique<platform::PhysicsWorld>());
  GameObject* car = nullptr;
  extra = [&] {
    car = &make("Taxi");
    car->add_component<platform::BoxCollider>();
    car->add_component<platform::Rigidbody>().set_mass(1200);
  };
  Start();
  auto& body = of(of(car).get_component<platform::Rigidbody>());
  body.set_position({10, 2, -5});
  // Tilted by 30 and 20 degrees with a heading of 90. The reset must remove both tilts but keep
  // the heading, so the car still faces the same way.
  body.set_rotation(platform::Quat::euler({30, 90, 20}));
  body.set_velocity({3, 1, 0});
  body.set_angular_velocity({1, 2, 3});
  mb->CurrentVehicle = car;
  mb->ResetCar();
  const platform::Vec3 e = body.rotation().to_euler();
  EXPECT_NEAR(e.x, 0, 0.01);
  EXPECT_NEAR(e.y, 90, 0.01);
  EXPECT_NEAR(e.z, 0, 0.01);
  // Lifted by 1.6 from a height of 2, while x stays at 10.
  EXPECT_NEAR(body.position().y, 3.6f, 1e-4);
  EXPECT_NEAR(body.position().x, 10, 1e-4);
  EXPECT_EQ(body.velocity(), platform::Vec3{});
  EXPECT_EQ(body.angular_velocity(), platform::Vec3{});
}

TEST_F(PlaySceneTest, CameraButtonAsksTheDrivingCameraForTheNextView) {
  Start();
  mb->ChangeCamera();
  EXPECT_EQ(camera->changes, std::vector<bool>{false});
  platform::destroy(&camera->game_object());
  // Destruction is completed by the frame, so the button must be tried after it to meet a missing
  // camera.
  frame();
  platform::Log::begin_capture();
  mb->ChangeCamera();
  EXPECT_EQ(platform::Log::end_capture(), std::vector<std::string>{"MobileButtons: no driving camera to switch"});
}

}  // namespace
}  // namespace foundation_test
