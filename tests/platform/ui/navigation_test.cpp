/*
 * Feeds keys, gamepad buttons and taps to the event system and checks which button holds the focus
 * and which were clicked. The fixture lays out four usable buttons among three that cannot be
 * used, and each button notes its clicks by name. Input and scene changes are mostly followed by a
 * frame before the focus is read. Later tests stack canvases over these buttons to see how panels
 * cut them off, take the focus through a default selection and give it up again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/default_selection.hpp"
#include "platform/ui/event_system.hpp"
#include "ui_fixture.hpp"

using namespace platform;

namespace {

// b holds the usable buttons in the order the focus should visit them, so tests can name a step by
// its index.
struct UiNavigation : UiFixture {
  std::vector<std::string> clicks;
  Button* b[4] = {};
  Button* hidden = nullptr;

  Button& button(const std::string& name, Vec2 center, GameObject* parent = nullptr) {
    auto& btn = element(name, center, {100, 60}, parent).add_component<Button>();
    // The name is captured by value because the listener runs long after the caller's string is
    // gone.
    btn.on_click.add_listener([this, name] { clicks.push_back(name); });
    return btn;
  }
  void SetUp() override {
    UiFixture::SetUp();
    // Created out of reading order; the second row is a little uneven.
    b[3] = &button("BottomRight", {900, 205});
    b[0] = &button("TopLeft", {300, 500});
    b[2] = &button("BottomLeft", {300, 195});
    b[1] = &button("TopRight", {900, 500});
    hidden = &button("Hidden", {600, 500});
    // Three ways to be out of use follow: scaled to nothing while still active, inactive, and
    // active but not interactable.
    hidden->transform().set_local_scale({0, 0, 0});
    button("Inactive", {600, 350}).game_object().set_active(false);
    button("Off", {600, 300}).interactable = false;
  }
  Selectable* focused() const { return events->focused(); }
};

TEST_F(UiNavigation, FocusMovesInReadingOrderAndSkipsWhatCannotBeUsed) {
  ASSERT_EQ(events->navigation_order(), (std::vector<Selectable*>{b[0], b[1], b[2], b[3]}));
  key("Tab");
  EXPECT_EQ(focused(), b[0]);
  EXPECT_TRUE(b[0]->is_focused());
  EXPECT_EQ(b[0]->state(), Selectable::State::Focused);
  key("Tab");
  // Down takes the next button in reading order, not the one beneath: from TopRight it goes to
  // BottomLeft.
  key("Down");
  EXPECT_EQ(focused(), b[2]);
  engine.input().feed_key("Left Shift", true);
  key("Tab");
  engine.input().feed_key("Left Shift", false);
  EXPECT_EQ(focused(), b[1]);
  // Unlike the key steps, a gamepad press is fed by hand, so a frame must run while the button is
  // down. It moves the focus to b[2], and Right then moves it to b[3].
  engine.input().feed_gamepad_button("dpright", true);
  frame();
  engine.input().feed_gamepad_button("dpright", false);
  key("Right");
  EXPECT_EQ(focused(), b[3]);
  key("Tab");
  EXPECT_EQ(focused(), b[0]) << "focus wraps around";
  key("Up");
  EXPECT_EQ(focused(), b[3]);
}

TEST_F(UiNavigation, SubmitClicksTheFocusedButtonOnly) {
  key("Return");
  EXPECT_TRUE(clicks.empty());
  key("Tab");
  key("Return");
  key("Space");
  engine.input().feed_gamepad_button("a", true);
  frame();
  // One click each from Return, Space and the gamepad; the Return pressed before anything had
  // focus left none.
  EXPECT_EQ(clicks, (std::vector<std::string>{"TopLeft", "TopLeft", "TopLeft"}));
}

TEST_F(UiNavigation, FocusIsDroppedWhenTheButtonHidesOrIsCovered) {
  key("Tab");
  b[0]->transform().set_local_scale({0, 0, 0});
  frame();
  EXPECT_EQ(focused(), nullptr);
  key("Tab");
  EXPECT_EQ(focused(), b[1]);

  Canvas& overlay = make_canvas("Overlay", 10);
  // Centred on TopRight, the panel spans 750 to 1050 across and 350 to 650 up. It covers that
  // button but leaves the bottom row in reach.
  GameObject& panel = element("Panel", {900, 500}, {300, 300}, &overlay.game_object());
  frame();
  EXPECT_EQ(focused(), nullptr) << "a panel over the button takes it out of reach";
  Button& ok = button("OK", {150, 150}, &panel);
  key("Tab");
  EXPECT_EQ(focused(), &ok);
  EXPECT_EQ(events->navigation_order(), (std::vector<Selectable*>{&ok, b[2], b[3]}));
  // No button lies at this point; BottomLeft, the nearest, starts at x 250.
  tap({100, 100});
  EXPECT_EQ(focused(), nullptr) << "a touch drops keyboard focus";
}

TEST_F(UiNavigation, TheFocusedButtonShowsItsFrameOnlyWhileFocused) {
  GameObject& ring = element("TopLeft_Focus", {50, 30}, {120, 80}, &b[0]->game_object());
  ring.set_active(false);
  b[0]->focus_frame = &ring;
  frame();
  EXPECT_FALSE(ring.active_self());
  key("Tab");
  EXPECT_TRUE(ring.active_self());
  key("Tab");
  EXPECT_FALSE(ring.active_self()) << "the focus moved on";
  key("Up");
  EXPECT_TRUE(ring.active_self());
  // No frame runs before the check, and active_self is the ring's own flag, so the button itself
  // must switch its frame off at once.
  b[0]->game_object().set_active(false);
  EXPECT_FALSE(ring.active_self()) << "a hidden button leaves no frame behind";
}

TEST_F(UiNavigation, APanelShownFocusesItsDefaultSoReturnWorksAtOnce) {
  Canvas& overlay = make_canvas("Overlay", 10);
  GameObject& panel = element("Panel", {640, 360}, {1280, 720}, &overlay.game_object());
  Button& yes = button("Yes", {500, 300}, &panel);
  Button& no = button("No", {800, 300}, &panel);
  // No comes second in reading order, so focus on it proves that the default was used and not
  // simply the first button.
  panel.add_component<DefaultSelection>().selection = &no;
  panel.set_active(false);
  frame();
  EXPECT_EQ(focused(), nullptr);
  panel.set_active(true);
  frame();
  EXPECT_EQ(focused(), &no);
  key("Return");
  EXPECT_EQ(clicks, (std::vector<std::string>{"No"}));
  key("Left");
  EXPECT_EQ(focused(), &yes);

  // The focus was last on Yes, so landing on No again shows that the earlier place is not
  // remembered.
  panel.set_active(false);
  frame();
  panel.set_active(true);
  frame();
  EXPECT_EQ(focused(), &no) << "each showing starts from the default";

  panel.set_active(false);
  key("Tab");
  ASSERT_EQ(focused(), b[0]);
  // Shown and hidden with no frame between them, so the panel is inactive again by the time the
  // frame runs.
  panel.set_active(true);
  panel.set_active(false);
  frame();
  EXPECT_EQ(focused(), b[0]) << "a panel hidden again within the frame takes nothing";
}

TEST_F(UiNavigation, APanelShownUnderAnOpenOneTakesTheFocusOnceUncovered) {
  Canvas& lower = make_canvas("Lower", 10);
  Canvas& upper = make_canvas("Upper", 20);
  GameObject& top = element("Top", {640, 360}, {1280, 720}, &upper.game_object());
  Button& ok = button("Ok", {640, 300}, &top);
  top.add_component<DefaultSelection>().selection = &ok;
  GameObject& under = element("Under", {640, 360}, {1280, 720}, &lower.game_object());
  Button& start = button("Start", {640, 200}, &under);
  auto& under_default = under.add_component<DefaultSelection>();
  under_default.selection = &start;
  frame();
  ASSERT_EQ(focused(), &ok);
  under.set_active(false);
  frame();
  // This showing happens beneath the full-size top panel, so its default has to wait. After top
  // closes, Start gets the focus without under being shown a second time.
  under.set_active(true);
  frame();
  EXPECT_EQ(focused(), &ok) << "the panel on top keeps the keys";
  top.set_active(false);
  frame();
  EXPECT_EQ(focused(), &start);
}

}  // namespace
