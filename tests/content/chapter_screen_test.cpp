// The chapter screen as the menu builds it: each card chooses its own kind on its own page, only
// the chapter reached answers, the screen speaks the player's language, and the fuel units stop a
// start when none are left.
#include <gtest/gtest.h>

#include <string>

#include "career/chapter_select.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "platform/ui/text.hpp"
#include "play_fixture.hpp"

namespace {

namespace keys = foundation::keys;
using platform::PlainPrefs;
using platform::SecurePrefs;
using play_test::must;

// Opens the chapter panel from the menu scene and works it by tapping objects by name, as a player
// would. The saved career position decides which page and card are open; a chosen card writes the
// chapter's kind and goals to the saved values and leads on to the car choice and the start panel.
// Fuel units and cash are saved values as well, so tests set them up and read the effect of a tap
// directly from there.
class ChapterScreenScene : public play_test::PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    platform::Log::set_stderr_enabled(false);
    PlainPrefs::SetInt(keys::IlkGirisintro, 1);  // a returning driver: no driver profile panel
  }
  void TearDown() override {
    PlaySceneTest::TearDown();
    platform::Log::set_stderr_enabled(true);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->run_frame(1.0f / 60.0f);
  }
  // Career position and fuel have to be saved before this call, since it loads the menu and opens
  // the panel straight away.
  void open_screen() {
    load("Garage");
    frames(2);
    tap("ChaptersButton");
  }
  // The tap must land on the object even when the screen is expected to ignore it, as with a
  // locked card; otherwise the assertion fails here.
  void tap(const std::string& name) {
    ASSERT_TRUE(platform::ui_feed_tap(*engine, name)) << name;
    frames(2);
  }
  // Takes the parents into account, so a card on a hidden page counts as hidden even if its own
  // switch is on.
  bool shown(const std::string& name) { return object(name).active_in_hierarchy(); }
  std::string text(const std::string& name) { return must(object(name).get_component<platform::Text>(), name).text; }
};

TEST_F(ChapterScreenScene, EachCardChoosesItsKindOnItsPageAndOnlyTheChapterReachedAnswers) {
  PlainPrefs::SetInt(keys::ChChanc, 9);  // page 2, red lights
  PlainPrefs::SetInt(keys::ChChance, 1);
  open_screen();
  ASSERT_TRUE(shown("ChapterPanel"));
  EXPECT_TRUE(shown("ChapterPage2"));
  EXPECT_TRUE(shown("Page2_RedLight_Current"));
  EXPECT_TRUE(shown("Page2_Standart_Done"));
  EXPECT_TRUE(shown("Page2_Crash_Locked"));
  // The tap is delivered but must change nothing: no car choice opens and no Chapter key is
  // written.
  tap("Page2_Crash_Card");
  EXPECT_FALSE(shown("CarSelect")) << "a locked chapter is not chosen";
  EXPECT_FALSE(PlainPrefs::HasKey(keys::Chapter));
  tap("Page2_RedLight_Card");
  EXPECT_TRUE(shown("CarSelect"));
  EXPECT_FALSE(shown("ChapterPanel"));
  // Chapter holds the kind, 3 for red lights, and not the career position 9 that was set above.
  EXPECT_EQ(PlainPrefs::GetInt(keys::Chapter), 3);
  EXPECT_EQ(PlainPrefs::GetInt(keys::StandartCheckInt), 3) << "the second page's red-light chapter";
  EXPECT_EQ(PlainPrefs::GetInt(keys::RedLightCheckInt), 2);

  tap("CarSelect_Back");
  tap("ChapterNext");
  // The panel comes back on page 2, so two steps forward go 2 to 3 to 1. Chapter_Id counts pages
  // from zero, hence 0 for page 1.
  tap("ChapterNext");
  EXPECT_TRUE(shown("ChapterPage1")) << "past the last page, the first";
  EXPECT_EQ(must(career::ChapterSelect::instance, "chapter select").Chapter_Id, 0);
  tap("ChapterBack");
  EXPECT_TRUE(shown("ChapterPage3")) << "back from the first page, the last";
  tap("ChappterFalse");
  EXPECT_FALSE(shown("ChapterPanel"));
}

TEST_F(ChapterScreenScene, TheScreenSpeaksThePlayersLanguage) {
  open_screen();
  EXPECT_EQ(text("Page1_Standart_Kind"), "标准") << "the menu starts in Chinese";
  must(foundation::LanguageManager::instance, "language manager").CurLanguage = 0;
  // One frame is enough for the texts already on screen to follow the new language; the menu is
  // not loaded again.
  frames(1);
  EXPECT_EQ(text("Page1_Standart_Kind"), "Shift");
  EXPECT_EQ(text("Page1_TimeTrail_Goal"), "2 customers\nTime 5:30");
  tap("Page1_Standart_Card");
  tap("CarsEL0");
  EXPECT_EQ(text("StartPanel_Chapter"), "Shift\n2 customers") << "the start panel names the chapter chosen";
  // The panel has been closed by the choice of a card, but its text can still be read by object
  // name.
  EXPECT_EQ(text("ChapterPanel_Title"), "Chapters");
}

TEST_F(ChapterScreenScene, AStartTakesAUnitAndWithNoneLeftTheRefillIsOffered) {
  SecurePrefs::SetInt(keys::BenOne, 1);
  // A single unit, so the first start succeeds and uses it up, and the second attempt below finds
  // none.
  SecurePrefs::SetInt(keys::Benzin, 1);
  open_screen();
  EXPECT_EQ(text("BenInt"), "1");
  tap("Page1_Standart_Card");
  tap("CarsEL0");
  EXPECT_TRUE(shown("StartPanel"));
  tap("StartPanel_Enter");
  EXPECT_EQ(SecurePrefs::GetInt(keys::Benzin), 0);
  EXPECT_EQ(text("BenInt"), "0");
  // Allows 120 frames, 2 s, for the scene change and stops as soon as the menu is left.
  for (int i = 0; i < 120 && engine->active_scene().name() == "Garage"; ++i) frames(1);
  EXPECT_EQ(engine->active_scene().name(), "PlayScenesMission");

  load("Garage");
  frames(2);
  SecurePrefs::SetInt(keys::Cash, 6000);
  tap("ChaptersButton");
  // With no units left the chapter and car can still be chosen; the refusal comes where the start
  // panel would open.
  tap("Page1_Standart_Card");
  tap("CarsEL0");
  EXPECT_TRUE(shown("NotFuel"));
  EXPECT_FALSE(shown("StartPanel"));
  tap("NotFuel_Buy");
  EXPECT_FALSE(shown("NotFuel"));
  // Buys the full set of 10 units for 5000: 6000 - 5000 leaves 1000.
  tap("GasPanel_Buy");
  EXPECT_EQ(SecurePrefs::GetInt(keys::Benzin), 10);
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 1000);
  EXPECT_EQ(text("BenInt"), "10");
  tap("GasPanel_Buy");
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 1000) << "a full set is not bought again";
}

}  // namespace
