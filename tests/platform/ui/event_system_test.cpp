/*
 * Sends pointer input at canvases built in each test and checks which element reacts. Buttons made
 * by the fixture's helper append their name to log when clicked, so the log shows both who was hit
 * and in what order. The log grows through a test until it is cleared, which is why some
 * expectations repeat earlier names. Drag tests record EventTrigger callbacks instead, because
 * there the order of the callbacks matters.
 */
#include "platform/ui/event_system.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "platform/ui/toggle.hpp"
#include "ui_fixture.hpp"

using namespace platform;

namespace {

struct UiPointer : UiFixture {
  std::vector<std::string> log;

  // The centre is measured from the parent's bottom left corner. The listener copies the name,
  // since the argument may be a temporary that is gone by the time of a click.
  Button& button(const std::string& name, Vec2 center, Vec2 size = {100, 60}, GameObject* parent = nullptr) {
    GameObject& o = element(name, center, size, parent);
    auto& b = o.add_component<Button>();
    b.on_click.add_listener([this, name] { log.push_back(name); });
    return b;
  }
};

TEST_F(UiPointer, TopmostTargetTakesTheClick) {
  button("Under", {640, 360}, {300, 300});
  Button& over = button("Over", {640, 360});
  Canvas& top = make_canvas("Top", 5);
  GameObject& bar = element("Bar", {100, 100}, {200, 200}, &top.game_object());
  bar.add_component<Button>().on_click.add_listener([this] { log.push_back("Bar"); });
  Canvas& bottom = make_canvas("Bottom", -1);  // enabled last, yet drawn first
  element("Back", {100, 100}, {200, 200}, &bottom.game_object()).add_component<Button>().on_click.add_listener([this] {
    log.push_back("Back");
  });

  tap({640, 360});
  // Over spans x 590 to 690 and Under 490 to 790, so this point hits Under alone.
  tap({760, 360});
  // Bar and Back cover the same square; the canvas with order 5 wins over the one with -1.
  tap({100, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"Over", "Under", "Bar"}));

  over.game_object().set_active(false);
  log.clear();
  tap({640, 360});
  EXPECT_EQ(log, (std::vector<std::string>{"Under"}));
}

TEST_F(UiPointer, WhatCatchesAndWhatLetsPointersThrough) {
  button("Below", {640, 360}, {400, 400});
  Button& blocked = button("Disabled", {640, 360});
  blocked.interactable = false;
  tap({640, 360});
  EXPECT_TRUE(log.empty()) << "a button that is not interactable catches the finger without clicking";

  // Without a raycast target the disabled button no longer catches the finger, which falls through
  // to Below.
  image(blocked.game_object()).raycast_target = false;
  tap({640, 360});
  EXPECT_EQ(log, (std::vector<std::string>{"Below"}));

  // The panel covers the whole canvas and is created last, so it lies over both buttons.
  GameObject& panel = element("Panel", {640, 360}, {1280, 720});
  auto& group = panel.add_component<CanvasGroup>();
  group.alpha = 0;
  log.clear();
  tap({640, 360});
  EXPECT_TRUE(log.empty()) << "an invisible group still blocks";
  group.blocks_raycasts = false;
  tap({640, 360});
  EXPECT_EQ(log, (std::vector<std::string>{"Below"}));

  Button& inside = button("Inside", {640, 360}, {100, 60}, &panel);
  // Blocking and alpha are restored first, leaving the interactable flag as the only reason for a
  // missing click.
  group.blocks_raycasts = true;
  group.alpha = 1;
  group.interactable = false;
  log.clear();
  tap({640, 360});
  EXPECT_TRUE(log.empty()) << "a group that is not interactable disables its buttons";
  // The button's own flag was not touched; the answer takes the group above it into account.
  EXPECT_FALSE(inside.is_interactable());
}

TEST_F(UiPointer, ClickNeedsTheReleaseOverThePressedButton) {
  Button& b = button("B", {200, 200});
  down(0, {200, 200});
  EXPECT_TRUE(b.is_pressed());
  EXPECT_EQ(b.state(), Selectable::State::Pressed);
  move(0, {600, 600});
  // B spans 150 to 250 by 170 to 230, so the release at (600, 600) is outside it and ends the
  // press without a click.
  up(0, {600, 600});
  EXPECT_FALSE(b.is_pressed());
  EXPECT_TRUE(log.empty());
}

TEST_F(UiPointer, TwoFingersPressTwoButtonsIndependently) {
  Button& gas = button("Gas", {1100, 150});
  Button& brake = button("Brake", {200, 150});
  // Presses are tracked by finger number, and the numbers need not start at zero or be adjacent.
  down(3, {1100, 150});
  down(7, {200, 150});
  EXPECT_TRUE(gas.is_pressed());
  EXPECT_TRUE(brake.is_pressed());
  EXPECT_EQ(events->pressed_object(3), &gas.game_object());
  EXPECT_TRUE(events->is_finger_over_ui(7));
  // Lifting one finger must leave the other's press alone. Clicks come on release, so Brake is
  // logged before Gas although Gas was pressed first.
  up(7, {200, 150});
  EXPECT_TRUE(gas.is_pressed());
  EXPECT_FALSE(brake.is_pressed());
  up(3, {1100, 150});
  EXPECT_EQ(log, (std::vector<std::string>{"Brake", "Gas"}));
}

TEST_F(UiPointer, DragsReachTheDragHandlerAfterTheThreshold) {
  GameObject& wheel = element("Wheel", {300, 300}, {200, 200});
  auto& hub = wheel.add_component<EventTrigger>();
  std::vector<std::string> seen;
  Vec2 moved;
  hub.pointer_down.add_listener([&](const PointerEvent& e) { seen.push_back("down " + std::to_string(e.finger_id)); });
  hub.begin_drag.add_listener([&](const PointerEvent& e) {
    seen.push_back("begin");
    // The drag begins at (320, 300), but the event still carries the point where the finger went
    // down.
    EXPECT_EQ(e.press_position, Vec2(300, 300));
  });
  hub.drag.add_listener([&](const PointerEvent& e) {
    seen.push_back("drag");
    moved += e.delta;
  });
  hub.end_drag.add_listener([&](const PointerEvent&) { seen.push_back("end"); });
  hub.pointer_up.add_listener([&](const PointerEvent&) { seen.push_back("up"); });

  down(2, {300, 300});
  move(2, {304, 300});  // under the threshold
  // This move crosses the threshold and sends both begin and drag. Its delta is 320 - 304 = 16;
  // the 4 units moved earlier are not made up. The next move adds 40 upwards, for a total of (16,
  // 40).
  move(2, {320, 300});
  move(2, {320, 340});
  up(2, {500, 500});  // dragged off the element: ends all the same
  // The release is reported before the end of the drag, so a handler must not expect end_drag to
  // come first.
  EXPECT_EQ(seen, (std::vector<std::string>{"down 2", "begin", "drag", "drag", "up", "end"}));
  EXPECT_EQ(moved, Vec2(16, 40)) << "the first drag carries only that frame's movement";

  seen.clear();
  tap({300, 300}, 4);
  EXPECT_EQ(seen, (std::vector<std::string>{"down 4", "up"})) << "a tap that never drags ends no drag";
}

TEST_F(UiPointer, DraggingAnotherHandlerThanThePressedOneCancelsTheClick) {
  GameObject& list = element("List", {640, 360}, {600, 600});
  int drags = 0;
  list.add_component<EventTrigger>().drag.add_listener([&](const PointerEvent&) { ++drags; });
  // The item is the nearest press handler, the list the nearest drag handler.
  Button& item = button("Item", {300, 300}, {200, 100}, &list);
  down(0, {640, 360});
  EXPECT_TRUE(item.is_pressed());
  // The drag goes to the list, which is not the pressed object, so the item's press is dropped at
  // once.
  move(0, {640, 400});
  EXPECT_FALSE(item.is_pressed());
  EXPECT_EQ(drags, 1);
  // The finger is back over the item, but the press was already cancelled and no click may follow.
  up(0, {640, 360});
  EXPECT_TRUE(log.empty());
}

TEST_F(UiPointer, ToggleFlipsOnClickAndShowsItsCheckmark) {
  GameObject& box = element("Sound", {200, 600}, {60, 60});
  auto& toggle = box.add_component<Toggle>();
  GameObject& mark = element("Mark", {30, 30}, {40, 40}, &box);
  toggle.checkmark = &image(mark);
  std::vector<bool> values;
  toggle.on_value_changed.add_listener([&](bool on) { values.push_back(on); });
  frame();
  tap({200, 600});  // on the checkmark: the click still reaches the toggle
  EXPECT_FALSE(toggle.is_on());
  EXPECT_FALSE(image(mark).enabled());
  // The toggle started on and is off now, so this tap turns it on again. The point is still within
  // the mark's square, 180 to 220 by 580 to 620, but the mark's image is disabled.
  tap({190, 590});
  EXPECT_EQ(values, (std::vector<bool>{false, true}));
  EXPECT_TRUE(image(mark).enabled());
}

// The canvas keeps the shape of its branch between frames: changes to the tree must reach the
// next touch.
TEST_F(UiPointer, PointersFollowTheTreeAsItChanges) {
  button("Base", {640, 360}, {300, 300});
  // This tap makes the canvas read its tree before Added exists, so the next one shows whether the
  // new button is noticed.
  tap({640, 360});
  Button& added = button("Added", {640, 360});
  tap({640, 360});
  EXPECT_EQ(log, (std::vector<std::string>{"Base", "Added"}));

  Canvas& nested = make_canvas("Nested", -5);  // under the main canvas
  added.game_object().transform().set_parent(&nested.game_object().transform(), false);
  log.clear();
  tap({640, 360});
  EXPECT_EQ(log, (std::vector<std::string>{"Base"})) << "moved to a canvas drawn below";

  added.game_object().transform().set_parent(&canvas->game_object().transform(), false);
  // Added is back on the main canvas and would win over Base, but without its image there is
  // nothing for the finger to hit.
  engine.destroy(*added.game_object().get_component<Image>());
  tap({640, 360});
  EXPECT_EQ(log, (std::vector<std::string>{"Base", "Base"})) << "no graphic catches the finger for it any more";

  engine.destroy(added.game_object());
  GameObject& late = engine.create_object("Late", &canvas->game_object().transform());
  auto& rt = late.add_component<RectTransform>();
  rt.stretch();
  // Late stretches over the canvas but has no graphic yet, so Base gets its third click; the image
  // and button added next make Late catch the following tap.
  tap({640, 360});
  late.add_component<Image>();
  late.add_component<Button>().on_click.add_listener([this] { log.push_back("Late"); });
  tap({640, 360});
  EXPECT_EQ(log, (std::vector<std::string>{"Base", "Base", "Base", "Late"}));
}

TEST_F(UiPointer, TapHelperGoesThroughInput) {
  GameObject& panel = element("Panel", {640, 360}, {600, 400});
  button("OK", {300, 200}, {100, 60}, &panel);
  ASSERT_TRUE(ui_feed_tap(engine, "Canvas/Panel/OK"));
  auto c = ui_find_center(*engine.find("Canvas/Panel/OK"));
  // Checked before the dereference below. The panel's bottom left corner is (340, 160), and adding
  // (300, 200) gives (640, 360).
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(*c, Vec2(640, 360));
  frame();
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"OK"}));
  EXPECT_FALSE(ui_feed_tap(engine, "Canvas/Panel/Missing"));
}

}  // namespace
