// The line that tells the player that progress is not being saved: shown exactly while changes
// stay in memory, in the player's language.
#include "foundation/unsaved_progress_notice.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <set>

#include "foundation/language_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/image.hpp"
#include "support/test_engine.hpp"

namespace {

using platform::PlainPrefs;
using platform::Prefs;

// Leaves opening the preferences to each test, because one of them needs the open to fail before
// the scene loads.
class UnsavedProgressNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::set_stderr_enabled(false);
    engine.register_scene("PlayScenes", 2, [this](platform::Scene&) {
      language = &platform::create_object("LanguageManager").add_component<foundation::LanguageManager>();
      foundation::build_unsaved_progress_notice();
    });
  }
  void TearDown() override {
    Prefs::close();
    platform::Log::set_stderr_enabled(true);
  }
  void start() {
    ASSERT_TRUE(engine.load_scene_now("PlayScenes"));
    frame();
  }
  void frame() { engine.run_frame(1.0f / 60.0f); }
  // A box that does not exist and one hidden by itself or by a parent both count as not shown.
  bool shown() const {
    const platform::GameObject* box = engine.find("UnsavedProgressNotice_Box");
    return box && box->active_in_hierarchy();
  }
  std::string line() const {
    const platform::GameObject* o = engine.find("UnsavedProgressNotice_Text");
    const platform::Text* text = o ? o->get_component<platform::Text>() : nullptr;
    return text ? text->text : "<none>";
  }

  testing_support::TempDir dir;
  platform::Engine engine;
  foundation::LanguageManager* language = nullptr;
};

// Another program holding the file makes sets fail the way a full disk does: the line comes with
// the first failed set and goes with the first one that reaches the disk again.
TEST_F(UnsavedProgressNoticeTest, ShowsFromAFailedSetUntilASetIsSavedAgain) {
  ASSERT_TRUE(Prefs::open(dir.path()));
  ASSERT_TRUE(PlainPrefs::SetInt("GameCount", 1));
  start();
  EXPECT_FALSE(shown());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(Prefs::database_path(dir.path()).c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once without changing data, so writes from the
  // other connection fail until the rollback.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(PlainPrefs::SetInt("SteerMode", 2));
  frame();
  EXPECT_TRUE(shown());
  EXPECT_EQ(line(), "Progress is not being saved");
  // The set reported failure, yet the new value is readable: it waits in memory.
  EXPECT_EQ(PlainPrefs::GetInt("SteerMode"), 2);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Sets a different key from the one that failed. Its success also has to carry the waiting
  // SteerMode to disk, which the reopening below proves by reading the file afresh.
  EXPECT_TRUE(PlainPrefs::SetInt("GameCount", 2));
  frame();
  EXPECT_FALSE(shown());
  Prefs::close();
  ASSERT_TRUE(Prefs::open(dir.path()));
  EXPECT_EQ(PlainPrefs::GetInt("SteerMode"), 2) << "the set that waited was written";
}

TEST_F(UnsavedProgressNoticeTest, SpeaksThePlayersLanguageInASessionThatCannotSave) {
  // A plain file occupies the path that should be a folder, so the open fails and the session
  // starts without a store.
  std::ofstream(dir.file("taxishift")) << "a file where the data folder should be";
  EXPECT_FALSE(Prefs::open(dir.file("taxishift")));
  start();
  std::set<std::string> lines;
  for (int index = 0; index < foundation::kLanguageCount; ++index) {
    language->CurLanguage = index;
    frame();
    EXPECT_TRUE(shown());
    lines.insert(line());
  }
  // The set drops duplicates, so five entries mean five different lines; two languages sharing a
  // text would leave four.
  EXPECT_EQ(lines.size(), 5u) << "one line per language";
  EXPECT_TRUE(lines.contains("进度未保存"));
  // An index with no language behind it must fall back to the English line rather than read past
  // the texts.
  language->CurLanguage = 9;
  frame();
  EXPECT_EQ(line(), "Progress is not being saved");

  // It informs and never takes a touch meant for the game.
  for (const char* name : {"UnsavedProgressNotice_Box", "UnsavedProgressNotice_Text"}) {
    const platform::GameObject* o = engine.find(name);
    ASSERT_NE(o, nullptr) << name;
    // The box carries an Image and the line a Text. Both are Graphics, so whichever is found can
    // be checked for the same flag.
    const platform::Graphic* graphic = o->get_component<platform::Image>();
    if (!graphic) graphic = o->get_component<platform::Text>();
    ASSERT_NE(graphic, nullptr) << name;
    EXPECT_FALSE(graphic->raycast_target) << name;
  }
}

}  // namespace
