/*
 * Checks a slider driven from code and by touch. The fixture builds a track with a fill child and
 * records each change event in a list, so the tests can compare the value, the fill's anchor and
 * the exact sequence of notifications.
 */
#include "platform/ui/slider.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.hpp"
#include "ui_fixture.hpp"

using namespace platform;

namespace {

struct UiSlider : UiFixture {
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  std::vector<float> changes;

  void SetUp() override {
    UiFixture::SetUp();
    // A track 400 wide from x 440 to 840 at y 360, with a fill inside it.
    GameObject& o = element("Slider", {640, 360}, {400, 40});
    slider = &o.add_component<Slider>();
    GameObject& f = element("Fill", {0, 0}, {0, 0}, &o);
    fill = f.get_component<RectTransform>();
    image(f).raycast_target = false;
    slider->fill_rect = fill;
    // Set before the listener is added, so the list starts empty.
    slider->set_max_value(10);
    slider->on_value_changed.add_listener([this](float v) { changes.push_back(v); });
  }
};

TEST_F(UiSlider, CodeKeepsTheValueInRange) {
  slider->set_value(12);
  slider->set_value(-3);
  slider->set_value(-5);  // already at the minimum: no event
  slider->set_value_without_notify(4.25f);
  EXPECT_EQ(changes, (std::vector<float>{10, 0}));
  EXPECT_FLOAT_EQ(slider->value(), 4.25f);
  EXPECT_NEAR(fill->anchor_max.x, 0.425f, 1e-5f);

  // Both the rounding to 4 and the later cut to 3 raise events, unlike the silent 4.25 before
  // them.
  slider->set_whole_numbers(true);
  EXPECT_FLOAT_EQ(slider->value(), 4);
  slider->set_max_value(3);
  EXPECT_FLOAT_EQ(slider->value(), 3) << "a narrower range pulls the value in";
  EXPECT_EQ(changes, (std::vector<float>{10, 0, 4, 3}));
}

TEST_F(UiSlider, FingerSetsTheValueAlongTheTrack) {
  // The track starts at x 440, so (540 - 440) / 400 * 10 = 2.5, and x 742 gives 7.55.
  down(0, {540, 360});  // a quarter along
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  move(0, {742, 380});  // slider drags follow at once, no threshold
  EXPECT_FLOAT_EQ(slider->value(), 7.55f);
  move(0, {1000, 360});  // past the end
  EXPECT_FLOAT_EQ(slider->value(), 10);
  // Lifting the finger leaves the value at 10, so no fourth event follows.
  up(0, {1000, 360});
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.55f, 10}));
  EXPECT_FLOAT_EQ(fill->anchor_max.x, 1);

  slider->interactable = false;
  tap({440, 360});
  EXPECT_FLOAT_EQ(slider->value(), 10);
}

}  // namespace
