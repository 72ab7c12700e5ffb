// The driver profile in the real menu scene: a new player types a name, picks a picture through
// the start panel's buttons and sees the intro at once and at the next menu start, never after.
#include <gtest/gtest.h>

#include <string>

#include "content/menu/driver_pictures.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "platform/ui/text.hpp"
#include "play_fixture.hpp"

using namespace platform;
using play_test::must;
namespace keys = foundation::keys;

namespace {

// Plays a new driver's first visits to the menu, with typed keys and taps fed to the engine's
// input. The start panel and the intro depend on saved values, so the test loads the menu again
// and again without clearing them and checks which panels each visit shows. Name and picture are
// checked both where they are saved and where the menu displays them.
class DriverProfileSceneTest : public play_test::PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    Log::set_stderr_enabled(false);
    PlainPrefs::SetInt(keys::IlkGirisintro, 0);  // a new player
  }
  void TearDown() override {
    PlaySceneTest::TearDown();
    Log::set_stderr_enabled(true);
  }
  void frame() { engine->run_frame(1.0f / 60.0f); }
  void tap(const std::string& name) {
    ASSERT_TRUE(ui_feed_tap(*engine, name)) << name << " cannot be tapped";
    frame();
    frame();
  }
  void enter_menu() {
    load("Garage");
    frame();
  }
  bool shown(const std::string& name) { return object(name).active_self(); }
  std::string text(const std::string& name) { return must(object(name).get_component<Text>(), name).text; }
};

TEST_F(DriverProfileSceneTest, ANewDriverNamesThemselvesPicksAPictureAndSeesTheIntroTwice) {
  enter_menu();
  ASSERT_TRUE(shown("PanelStartP"));
  tap("DrivingStart_NameText");
  // The given name has two characters, so two presses clear it. Each press is released with a
  // frame in between, so the second counts as a new press; a leftover character would show up in
  // the saved name.
  for (int i = 0; i < 2; ++i) {  // the name the menu gave, "玩家"
    engine->input().feed_key("Backspace", true);
    frame();
    engine->input().feed_key("Backspace", false);
    frame();
  }
  // Outer spaces and angle brackets are dropped when the name is entered, the rest stays: "
  // <b>Zed</b> " becomes "bZed/b", which can no longer act as markup.
  engine->input().feed_text("  <b>Zed</b> ");
  frame();
  engine->input().feed_key("Return", true);
  frame();
  engine->input().feed_key("Return", false);
  frame();
  EXPECT_EQ(SecurePrefs::GetString(keys::PlayerName), "bZed/b");
  EXPECT_EQ(text("TopNameText"), "bZed/b");
  tap("Avatar3");
  EXPECT_EQ(PlainPrefs::GetInt(keys::AvatarInt), 3);
  EXPECT_EQ(must(object("TopAvatar").get_component<Image>(), "TopAvatar").sprite, content::DriverPictures::Picture(3));

  tap("AnimationStart");
  EXPECT_TRUE(shown("PanelAnimationP"));
  // The intro has closed by 5.1 s and takes the start panel with it.
  testing_support::run_seconds(*engine, 5.1);
  EXPECT_FALSE(shown("PanelStartP"));
  EXPECT_FALSE(shown("PanelAnimationP"));

  enter_menu();
  EXPECT_TRUE(shown("PanelAnimationP")) << "once more at the next start";
  EXPECT_FALSE(shown("PanelStartP"));
  testing_support::run_seconds(*engine, 5.1);
  // Third visit: neither panel returns, while the licence still shows the name saved on the first.
  enter_menu();
  EXPECT_FALSE(shown("PanelAnimationP"));
  EXPECT_FALSE(shown("PanelStartP"));
  EXPECT_EQ(text("DrivingLicence_Name"), "bZed/b") << "the driving licence";
}

}  // namespace
