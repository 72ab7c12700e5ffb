// The menu's small controls: a button that gives under the finger, and the animated panel's
// open and close buttons.
#include <gtest/gtest.h>

#include "career/animation_play_editor.hpp"
#include "career/button_on_click.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "platform/ui/rect_transform.hpp"

using namespace platform;

namespace {

// The scale is checked in three states: held, released, and switched off while still held. The
// last one matters because a button that is deactivated in mid-press gets no release to restore
// it.
TEST(ButtonOnClick, ShrinksWhileHeldAndTakesItsSizeBackOnRelease) {
  // The touch below is given at the button's centre on the screen, so the screen size is fixed
  // before the canvas exists.
  Screen::set_size(1280, 720);
  Engine engine;
  engine.add_subsystem(std::make_unique<EventSystem>(engine));
  engine.register_scene("S", 0, [](Scene&) {
    GameObject& canvas = create_object("Canvas");
    canvas.add_component<RectTransform>();
    canvas.add_component<Canvas>();
    GameObject& b = create_object("Button", &canvas.transform());
    b.add_component<RectTransform>().size_delta = {200, 80};
    b.add_component<Image>();
    b.add_component<Button>();
    b.add_component<career::ButtonOnClick>();
  });
  ASSERT_TRUE(engine.load_scene_now("S"));
  engine.run_frame(1.0f / 60.0f);
  GameObject& b = *engine.find("Button");
  const Vec2 at = *ui_find_center(b);
  engine.input().feed_touch_down(0, at);
  engine.run_frame(1.0f / 60.0f);
  engine.run_frame(1.0f / 60.0f);
  // Holding divides the scale by 1.15, to about 0.87, so the 200 by 80 button covers about 174 by
  // 70.
  EXPECT_NEAR(b.transform().local_scale().x, 1 / 1.15f, 1e-5);
  engine.input().feed_touch_up(0, at);
  engine.run_frame(1.0f / 60.0f);
  engine.run_frame(1.0f / 60.0f);
  EXPECT_NEAR(b.transform().local_scale().x, 1, 1e-5);
  // Held when its panel closes: it comes back at its own size.
  engine.input().feed_touch_down(0, at);
  engine.run_frame(1.0f / 60.0f);
  engine.run_frame(1.0f / 60.0f);
  // No touch up is fed and no frame runs before the check, so the size must be restored within the
  // deactivation itself, not in a later update.
  b.set_active(false);
  EXPECT_NEAR(b.transform().local_scale().x, 1, 1e-5);
}

// Follows the open flag and both buttons through opening, an unknown event and closing. The
// animator has just one state and no transitions, so the test reads the bool parameter and not a
// played animation.
TEST(AnimationPlayEditor, OpensAndClosesThePanelAndSwapsItsButtons) {
  Engine engine;
  engine.register_scene("S", 0, [](Scene&) {
    auto& editor = create_object("Editor").add_component<career::AnimationPlayEditor>();
    auto& animator = create_object("Panel").add_component<Animator>();
    animator.controller = std::make_shared<AnimatorController>();
    animator.controller->add_bool("OpenBool");
    animator.controller->add_state("Closed");
    // The scene wires the editor by hand: it needs the animator and both button objects before an
    // event arrives.
    editor.anim = &animator;
    editor.ButtonOn = &create_object("On");
    editor.ButtonOFF = &create_object("Off");
  });
  ASSERT_TRUE(engine.load_scene_now("S"));
  auto& editor = *engine.find("Editor")->get_component<career::AnimationPlayEditor>();
  editor.ButtonEvents("AnimationOn");
  EXPECT_TRUE(editor.anim.get()->get_bool("OpenBool"));
  // One button replaces the other: with the panel open the On button is hidden and the Off button
  // shown, and closing swaps them back.
  EXPECT_FALSE(engine.find("On")->active_self());
  EXPECT_TRUE(engine.find("Off")->active_self());
  // An unknown event must change nothing. It is sent while the panel is open, so wrongly treating
  // it as a close would show.
  editor.ButtonEvents("Other");
  EXPECT_TRUE(editor.anim.get()->get_bool("OpenBool"));
  editor.ButtonEvents("AnimationOFF");
  EXPECT_FALSE(editor.anim.get()->get_bool("OpenBool"));
  EXPECT_TRUE(engine.find("On")->active_self());
  EXPECT_FALSE(engine.find("Off")->active_self());
}

}  // namespace
