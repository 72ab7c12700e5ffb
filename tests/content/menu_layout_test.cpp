// The menu and its wide screens at every screen size: whatever is shown, every button of it lies
// on the screen, so that a 4:3 window can still page the chapters and close the rewards.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "foundation/saved_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "platform/ui/rect_transform.hpp"
#include "play_fixture.hpp"

namespace {

// The parameter is the screen's width and height in pixels. The checks compare screen rectangles
// with these numbers, so no picture is drawn.
class MenuLayoutTest : public play_test::PlaySceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    platform::Log::set_stderr_enabled(false);
    platform::PlainPrefs::SetInt(foundation::keys::IlkGirisintro, 1);  // a returning driver
  }
  void TearDown() override {
    PlaySceneTest::TearDown();
    platform::Log::set_stderr_enabled(true);
  }
  // Every button shown lies within the screen.
  void expect_buttons_on_screen(const std::string& showing) {
    const auto [width, height] = GetParam();
    int seen = 0;
    // Walks all objects of the engine, not a list of names, so a button added to the menu is
    // covered without a change here. Hidden buttons and those without a RectTransform are passed
    // over.
    for (platform::GameObject* o : engine->all_objects()) {
      if (!o->active_in_hierarchy() || !o->get_component<platform::Button>()) continue;
      const auto* rt = o->get_component<platform::RectTransform>();
      if (!rt) continue;
      const platform::Rect r = rt->screen_rect();
      ++seen;
      // Half a pixel of slack allows for rounding: at 800 wide, a right edge of 800.5 still
      // passes.
      EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= static_cast<float>(width) + 0.5f &&
                  r.max.y <= static_cast<float>(height) + 0.5f)
          << o->name() << " leaves the screen with " << showing << " showing";
    }
    // Without this the check would pass when no button is shown at all.
    EXPECT_GT(seen, 0) << showing;
  }
  void tap(const std::string& name) {
    ASSERT_TRUE(platform::ui_feed_tap(*engine, name)) << name;
    testing_support::run_frames(*engine, 2);
  }
};

TEST_P(MenuLayoutTest, TheMenuTheChaptersAndTheRewardsKeepEveryButtonOnTheScreen) {
  const auto [width, height] = GetParam();
  // SetUp has set 1280 x 720, so the size is replaced here, before the load builds the scene.
  platform::Screen::set_size(width, height);
  load("Garage");
  testing_support::run_frames(*engine, 2);
  expect_buttons_on_screen("the menu");
  tap("ChaptersButton");
  expect_buttons_on_screen("the chapters");
  // Closes the chapters, so that the rewards are opened from the menu again.
  tap("ChappterFalse");
  tap("RewardsButton");
  expect_buttons_on_screen("the rewards");
}

// Two 4:3 sizes, two of 16:9 and one wider still.
INSTANTIATE_TEST_SUITE_P(Screens, MenuLayoutTest,
                         ::testing::Values(std::pair{800, 600}, std::pair{1024, 768}, std::pair{1280, 720},
                                           std::pair{1920, 1080}, std::pair{2560, 1080}));

}  // namespace
