// What the window feeds into the input service: real SDL events through pump_events.
#include <gtest/gtest.h>

#include "platform/core/input.hpp"
#include "render_fixture.hpp"

using namespace platform;

namespace {

// Posts synthetic events to the window and checks what Input reports for them. A test posts
// through win(), then calls pump(), which moves the events into the fixture's Input and starts a
// frame, and the expectations read that frame. The Input belongs to the fixture, so a test starts
// with no touches or held keys, while the window is borrowed from render_test.
class WindowInput : public render_test::RenderTest {
 protected:
  void pump() {
    render_test::window()->pump_events(input);
    input.begin_frame();
  }
  Window& win() { return *render_test::window(); }
  Input input;
};

TEST_F(WindowInput, TheMouseIsFingerZeroInPixelsFromTheBottomLeft) {
  win().post_mouse_button(10, 20, true);
  pump();
  ASSERT_NE(input.touch(0), nullptr);
  EXPECT_EQ(input.touch(0)->phase, TouchPhase::Began);
  EXPECT_EQ(input.touch(0)->position, (Vec2{10, render_test::kHeight - 20.0f}));

  win().post_mouse_motion(30, 40);
  pump();
  EXPECT_EQ(input.touch(0)->phase, TouchPhase::Moved);
  // Posted y grows downwards and reported y upwards, so going from 20 to 40 gives a delta of -20.
  EXPECT_EQ(input.touch(0)->delta, (Vec2{20, -20}));

  win().post_mouse_button(30, 40, false);
  pump();
  EXPECT_EQ(input.touch(0)->phase, TouchPhase::Ended);
  // An ended touch stays listed for one frame, so it takes a second pump to empty the list.
  pump();
  EXPECT_TRUE(input.touches().empty());

  // Moving without a button pressed only moves the pointer.
  win().post_mouse_motion(5, 5);
  pump();
  EXPECT_TRUE(input.touches().empty());
  EXPECT_EQ(input.pointer_position(), (Vec2{5, render_test::kHeight - 5.0f}));
}

TEST_F(WindowInput, TouchFingersTakeTheLowestFreeNumberFromOne) {
  win().post_finger(700, 0.25f, 0.5f, Window::FingerPhase::Down);
  win().post_finger(900, 0.75f, 0.25f, Window::FingerPhase::Down);
  pump();
  ASSERT_EQ(input.touches().size(), 2u);
  ASSERT_NE(input.touch(1), nullptr);
  ASSERT_NE(input.touch(2), nullptr);
  EXPECT_EQ(input.touch(2)->position, (Vec2{0.75f * render_test::kWidth, 0.75f * render_test::kHeight}));

  win().post_finger(700, 0.25f, 0.5f, Window::FingerPhase::Up);
  pump();
  // The first pump reports finger 1 as ended and the second frees its number for 901.
  pump();
  win().post_finger(901, 0.5f, 0.5f, Window::FingerPhase::Down);
  pump();
  ASSERT_NE(input.touch(1), nullptr);
  EXPECT_EQ(input.touch(1)->phase, TouchPhase::Began);
  EXPECT_NE(input.touch(2), nullptr);
}

TEST_F(WindowInput, KeysArriveByTheirNames) {
  for (const char* name : {"Up", "W", "Escape", "Space", "Left Shift"}) {
    win().post_key(name, true);
    pump();
    EXPECT_TRUE(input.get_key_down(name)) << name;
    win().post_key(name, false);
    pump();
    EXPECT_TRUE(input.get_key_up(name)) << name;
    EXPECT_FALSE(input.get_key(name)) << name;
  }
}

TEST_F(WindowInput, TypedTextFocusLossAndQuit) {
  win().post_text("\xC3\xBC\xE4\xB8\xAD");
  pump();
  EXPECT_EQ(input.text_input(), "\xC3\xBC\xE4\xB8\xAD");

  win().post_key("Right", true);
  win().post_mouse_button(50, 50, true);
  pump();
  ASSERT_TRUE(input.get_key("Right"));
  // No release is posted: losing focus must itself let go of the key and the mouse.
  win().post_focus_lost();
  pump();
  EXPECT_FALSE(input.get_key("Right"));
  ASSERT_NE(input.touch(0), nullptr);
  EXPECT_EQ(input.touch(0)->phase, TouchPhase::Ended);

  EXPECT_FALSE(win().quit_requested());
  win().post_quit();
  pump();
  EXPECT_TRUE(win().quit_requested());
  // The request is held by the window, not by this fixture, so it is cleared before leaving.
  win().clear_quit_request();
}

}  // namespace
