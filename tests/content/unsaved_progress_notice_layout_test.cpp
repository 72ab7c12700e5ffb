// Where the play scene shows that progress is not being saved: on the screen, at every size, and
// clear of the HUD's controls and of the notices that can show with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/game_manager.hpp"
#include "platform/core/screen.hpp"
#include "platform/ui/rect_transform.hpp"
#include "play_fixture.hpp"

namespace {

using platform::Rect;

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a.max.x =
// 100 and b.min.x = 100 the result is false. A gap on one axis is enough to keep two rectangles
// apart.
bool overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class UnsavedProgressNoticeLayoutTest : public play_test::PlaySceneTest,
                                        public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  Rect screen_rect(const std::string& name) {
    return play_test::must(object(name).get_component<platform::RectTransform>(), name + "'s rectangle").screen_rect();
  }
};

TEST_P(UnsavedProgressNoticeLayoutTest, StaysOnTheScreenClearOfTheControlsAndNotices) {
  const auto [width, height] = GetParam();
  // The size is set before the scene loads and the two frames run, so that the rectangles read
  // below are laid out for this row's screen.
  platform::Screen::set_size(width, height);
  load("PlayScenes");
  testing_support::run_frames(*engine, 2);
  // The dialog is put at its shown position by hand, because its overlap with the notice matters
  // only where the player would see it.
  object("PedestrianDialog").transform().set_local_position(foundation::GameManager::kDialogShown);
  const Rect notice = screen_rect("UnsavedProgressNotice_Box");
  // The edges are inclusive: a notice flush with the border of the screen still passes.
  EXPECT_TRUE(notice.min.x >= 0 && notice.min.y >= 0 && notice.max.x <= static_cast<float>(width) &&
              notice.max.y <= static_cast<float>(height))
      << "leaves the screen";
  const std::vector<std::string> others = {
      "gasButton",      "handbrakeButton",  "handbrakeButton2", "DriveReverseLever", "TurnCarButton",
      "steeringWheel",  "leftButton",       "rightButton",      "PauseButton",       "CameraButton",
      "ResetCarButton", "MiniMap",          "Taximeter",        "CountdownFrame",    "XPText",
      "FuelGauge",      "ParkSensorObject", "PedestrianDialog", "Loading",           "RedLightPanel",
      "MaxSpeed",       "SaffetyP",         "AddSecondText",    "AddCashText",       "AddXPText"};
  // A failed expectation does not end the loop, so one run names each control the notice covers.
  for (const std::string& name : others) EXPECT_FALSE(overlap(notice, screen_rect(name))) << "covers " << name;
}

// The shapes run from 4:3 (800x600, 1024x768) to about 2.37:1 (2560x1080), the narrowest and
// widest the layout is held to.
INSTANTIATE_TEST_SUITE_P(Screens, UnsavedProgressNoticeLayoutTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{800, 600}, std::pair{800, 480},
                                           std::pair{2560, 1080}, std::pair{3840, 2160}, std::pair{1024, 768}));

}  // namespace
