/*
 * Checks the rectangles that RectTransform and Canvas work out from anchors, pivot, size,
 * transform and screen size. Expected values are worked out by hand for a canvas of 1280 x 720
 * units, and screen rectangles are those units times the canvas scale. Tests change an input and
 * read the result straight away, with no frame in between, so layout has to be brought up to date
 * by the read itself. The parameterised suites run one test body over a table of cases.
 */
#include "platform/ui/rect_transform.hpp"

#include <gtest/gtest.h>

#include "platform/core/screen.hpp"
#include "ui_fixture.hpp"

using namespace platform;

namespace {

// Compares edge by edge with a small tolerance, because scaling and rotation leave rounding
// errors.
void expect_rect(Rect r, Rect want) {
  EXPECT_NEAR(r.min.x, want.min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, want.min.y, 1e-3f);
  EXPECT_NEAR(r.max.x, want.max.x, 1e-3f);
  EXPECT_NEAR(r.max.y, want.max.y, 1e-3f);
}

struct ScaleCase {
  int w, h;
  // 0 takes the scale from the width, 1 from the height, and values between blend the two.
  float match;
  float scale;
};

class CanvasScale : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, FollowsTheScreenBetweenWidthAndHeight) {
  const ScaleCase& c = GetParam();
  Screen::set_size(c.w, c.h);
  canvas->match_width_or_height = c.match;
  EXPECT_NEAR(canvas->scale_factor(), c.scale, 1e-4f);
  // The canvas size is in units, so multiplying by the scale must give back the screen width.
  EXPECT_NEAR(canvas->size().x * c.scale, static_cast<float>(c.w), 1e-2f);
}

// The ratios are against 1280 x 720. For 2560 x 1080 they are 2 by width and 1.5 by height;
// halfway gives the square root of 2 x 1.5, about 1.732, and not the average 1.75.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         ::testing::Values(ScaleCase{1280, 720, 0.5f, 1}, ScaleCase{1920, 1080, 0, 1.5f},
                                           ScaleCase{2560, 1080, 0, 2}, ScaleCase{2560, 1080, 1, 1.5f},
                                           ScaleCase{2560, 1080, 0.5f, 1.7320508f}, ScaleCase{640, 360, 1, 0.5f}));

TEST_F(UiFixture, AnchorsKeepElementsInPlaceAtTwoWindowSizes) {
  canvas->match_width_or_height = 0;
  GameObject& corner = engine.create_object("Corner", &canvas->game_object().transform());
  auto& c = corner.add_component<RectTransform>();
  // Anchors and pivot share the bottom right corner, so the offset (-20, 20) places that corner at
  // (1260, 20), and the element extends 200 to the left and 100 up.
  c.anchor_min = c.anchor_max = {1, 0};
  c.pivot = {1, 0};
  c.size_delta = {200, 100};
  c.set_anchored_position({-20, 20});
  GameObject& bar = engine.create_object("Bar", &canvas->game_object().transform());
  auto& b = bar.add_component<RectTransform>();
  // Has to come first, since the lines below replace part of what it sets.
  b.stretch(10);
  b.anchor_min = {0, 1};  // a strip along the top, 50 units high
  // With anchors spread across the width, the size is added to their span: 1280 - 20 = 1260 units,
  // from 10 to 1270.
  b.size_delta = {-20, 50};
  b.pivot = {0.5f, 1};
  b.set_anchored_position({0, -10});
  GameObject& dot = engine.create_object("Dot", &corner.transform());
  auto& d = dot.add_component<RectTransform>();
  // Anchors and pivot keep their defaults, which centre the dot in the corner element at (1160,
  // 70).
  d.size_delta = {20, 10};

  expect_rect(c.screen_rect(), {{1060, 20}, {1260, 120}});
  expect_rect(b.screen_rect(), {{10, 660}, {1270, 710}});
  expect_rect(d.screen_rect(), {{1150, 65}, {1170, 75}});

  Screen::set_size(1920, 1080);  // scale 1.5
  expect_rect(c.screen_rect(), {{1590, 30}, {1890, 180}});
  // In canvas units nothing has moved, because only the scale changed.
  expect_rect(c.canvas_rect(), {{1060, 20}, {1260, 120}});
  expect_rect(b.screen_rect(), {{15, 990}, {1905, 1065}});
  expect_rect(d.screen_rect(), {{1725, 97.5f}, {1755, 112.5f}});

  Screen::set_size(2560, 1080);  // wider: scale 2 by width, the canvas is 540 units high
  expect_rect(c.screen_rect(), {{2560 - 440, 40}, {2560 - 40, 240}});
  // The top edge is at 540 - 10 = 530 units, which is 1060 pixels, or 20 below the top of the
  // screen.
  expect_rect(b.screen_rect(), {{20, 1080 - 120}, {2540, 1080 - 20}});
}

TEST_F(UiFixture, TransformRotatesAndScalesAboutThePivot) {
  GameObject& o = element("Wheel", {640, 360}, {200, 100});
  auto& rt = *o.get_component<RectTransform>();
  EXPECT_TRUE(rt.contains_screen_point({730, 360}));
  EXPECT_FALSE(rt.contains_screen_point({640, 430}));

  // A quarter turn swaps the 200 x 100 extents about the centre, so the two points tested above
  // trade places.
  o.transform().set_local_euler_angles({0, 0, 90});
  EXPECT_NEAR(rt.rotation_z(), 90, 1e-3f);
  expect_rect(rt.screen_rect(), {{590, 260}, {690, 460}});
  EXPECT_FALSE(rt.contains_screen_point({730, 360}));
  EXPECT_TRUE(rt.contains_screen_point({640, 430}));

  o.transform().set_local_euler_angles({0, 0, 0});
  // Halving the width and doubling the height gives 100 x 200, the same rectangle as the turn did.
  o.transform().set_local_scale({0.5f, 2, 1});
  expect_rect(rt.screen_rect(), {{590, 260}, {690, 460}});

  // With a scale of zero even the pivot point itself must not count as a hit.
  o.transform().set_local_scale({0, 0, 0});
  EXPECT_FALSE(rt.has_area());
  EXPECT_FALSE(rt.contains_screen_point({640, 360}));
}

// Each element keeps its layout between reads: every input it depends on, changed after a
// read, must show at the next read, on the element and on its child.
struct LayoutChange {
  // Also becomes the name of the test, with spaces replaced.
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture and get what they need as
  // arguments.
  void (*change)(UiFixture& f, GameObject& panel, GameObject& other_parent);
  Rect panel_screen;  // after the change
  Rect child_screen;
};

class LayoutAfterARead : public UiFixture, public ::testing::WithParamInterface<LayoutChange> {};

TEST_P(LayoutAfterARead, FollowsTheChange) {
  canvas->match_width_or_height = 0;
  // A 200 x 100 panel centred at (640, 360), with a child stretched over it less 10 a side.
  GameObject& panel = element("Panel", {640, 360}, {200, 100});
  GameObject& child = engine.create_object("Child", &panel.transform());
  auto& c = child.add_component<RectTransform>();
  c.stretch(10);
  GameObject& other = element("Other", {100, 100}, {100, 100});
  auto& p = *panel.get_component<RectTransform>();
  // These reads are essential: they make both elements store a layout, which the change must then
  // invalidate. Without them a stale layout could not show up.
  expect_rect(p.screen_rect(), {{540, 310}, {740, 410}});
  expect_rect(c.screen_rect(), {{550, 320}, {730, 400}});

  GetParam().change(*this, panel, other);
  expect_rect(p.screen_rect(), GetParam().panel_screen);
  expect_rect(c.screen_rect(), GetParam().child_screen);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, LayoutAfterARead,
    ::testing::Values(LayoutChange{"size",
                                   [](UiFixture&, GameObject& p, GameObject&) {
                                     // The pivot is in the middle, so the extra 200 units are
                                     // split between the two sides, and the child keeps its margin
                                     // of 10.
                                     p.get_component<RectTransform>()->size_delta = {400, 100};
                                   },
                                   {{440, 310}, {840, 410}},
                                   {{450, 320}, {830, 400}}},
                      LayoutChange{"pivot",
                                   [](UiFixture&, GameObject& p, GameObject&) {
                                     // The anchored position stays, so the bottom left corner
                                     // moves to where the centre was.
                                     p.get_component<RectTransform>()->pivot = {0, 0};
                                   },
                                   {{640, 360}, {840, 460}},
                                   {{650, 370}, {830, 450}}},
                      LayoutChange{"anchors",
                                   [](UiFixture&, GameObject& p, GameObject&) {
                                     // The size adds to the anchor span: 1280 + 200 = 1480. The
                                     // position now counts from the middle of that span, so the
                                     // centre is at 640 + 640 = 1280 and the edges at 540 and
                                     // 2020.
                                     p.get_component<RectTransform>()->set_anchors({0, 0}, {1, 0});
                                   },
                                   {{540, 310}, {2020, 410}},
                                   {{550, 320}, {2010, 400}}},
                      LayoutChange{"position",
                                   [](UiFixture&, GameObject& p, GameObject&) {
                                     // The position refers to the centre, so the left edge is 100
                                     // - 100 = 0 and the bottom 60 - 50 = 10.
                                     p.get_component<RectTransform>()->set_anchored_position({100, 60});
                                   },
                                   {{0, 10}, {200, 110}},
                                   {{10, 20}, {190, 100}}},
                      LayoutChange{"scale",
                                   [](UiFixture&, GameObject& p, GameObject&) {
                                     // The parent's scale also applies to the child's margin,
                                     // which grows from 10 to 20 pixels.
                                     p.transform().set_local_scale({2, 2, 1});
                                   },
                                   {{440, 260}, {840, 460}},
                                   {{460, 280}, {820, 440}}},
                      LayoutChange{"parent",
                                   [](UiFixture&, GameObject& p, GameObject& other) {
                                     // The other element is 100 x 100 with its centre at (100, 100); keeping the
                                     // local pose puts the panel's pivot 640 x 360 from that element's bottom left.
                                     p.transform().set_parent(&other.transform(), false);
                                   },
                                   {{590, 360}, {790, 460}},
                                   {{600, 370}, {780, 450}}},
                      LayoutChange{"screen",
                                   [](UiFixture&, GameObject&, GameObject&) { Screen::set_size(1920, 1080); },
                                   {{810, 465}, {1110, 615}},
                                   {{825, 480}, {1095, 600}}},
                      LayoutChange{"canvas scale",
                                   [](UiFixture& f, GameObject&, GameObject&) {
                                     // The scale no longer follows the screen. At a factor of 2
                                     // the centre lands at (1280, 720) and the panel measures 400
                                     // x 200 pixels.
                                     f.canvas->scale_mode = Canvas::ScaleMode::ConstantPixelSize;
                                     f.canvas->constant_scale_factor = 2;
                                   },
                                   {{1080, 620}, {1480, 820}},
                                   {{1100, 640}, {1460, 800}}}),
    [](const ::testing::TestParamInfo<LayoutChange>& row) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "canvas scale"
      // becomes "canvas_scale".
      std::string name = row.param.what;
      for (char& ch : name) ch = ch == ' ' ? '_' : ch;
      return name;
    });

}  // namespace
