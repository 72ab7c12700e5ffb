// Golden pictures of the standard play scene, drawn offscreen by the real renderer.
#include <gtest/gtest.h>

#include "foundation/game_manager.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/core/screen.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "play_fixture.hpp"

using namespace platform;

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

class PlaySceneRender : public play_test::PlaySceneTest {
 protected:
  // The base SetUp runs first, and the renderer is asked for before anything is saved. GTEST_SKIP
  // returns from SetUp, and GoogleTest then leaves out the test body, so r is not null where a
  // test dereferences it. The name and the steering mode are saved here because the tests call
  // load() afterwards.
  void SetUp() override {
    PlaySceneTest::SetUp();
    std::string why;
    r = play_test::renderer(kWidth, kHeight, &why);
    if (!r) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << why;
    Screen::set_size(kWidth, kHeight);
    SecurePrefs::SetString(foundation::keys::PlayerName, "ARDA");
    PlainPrefs::SetInt(foundation::keys::SteerMode, 1);
  }
  Renderer* r = nullptr;
};

TEST_F(PlaySceneRender, FirstFrameShowsTheTaxiInTheCityUnderTheHud) {
  load("PlayScenes");
  testing_support::run_frames(*engine, 1);
  auto result = play_test::compare_with_golden(play_test::draw_frame(*r), "play_first_frame");
  EXPECT_TRUE(result.ok) << result.message;
}

TEST_F(PlaySceneRender, PauseMenuInChinese) {
  SecurePrefs::SetInt(foundation::keys::language, 4);
  load("PlayScenes");
  testing_support::run_frames(*engine, 1);
  // Pause() comes after a first frame of play, and another frame runs before the drawing, so the
  // picture is taken after the engine has updated the menu.
  play_test::must(foundation::GameManager::instance, "GameManager").Pause();
  testing_support::run_frames(*engine, 1);
  auto result = play_test::compare_with_golden(play_test::draw_frame(*r), "play_pause_menu_zh");
  EXPECT_TRUE(result.ok) << result.message;
}

}  // namespace
