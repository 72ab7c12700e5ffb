/*
 * Checks that secure values stay apart from plain ones, leave no readable trace on disk and are
 * refused once altered, moved to another name or read under another key. Some tests go through the
 * store alone, while others close it and read or change the rows with SQLite directly, then open
 * it again to see what it makes of them. The fixture supplies the key, except in the last test,
 * which needs a process that never had one.
 */
#include "platform/prefs/secure_prefs.hpp"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "platform/prefs/plain_prefs.hpp"
#include "prefs_fixture.hpp"

namespace prefs_test {
namespace {

using platform::PlainPrefs;
using platform::SecurePrefs;

// Raw bytes, which may contain zeros, so the length must come from size() and not from a
// terminator.
struct SealedRow {
  std::string hash;
  std::string sealed;
};

// The test cannot compute hashed names, so it tells its values apart by sealed length.
std::map<std::size_t, SealedRow> sealed_rows_by_length(const std::string& path) {
  // Rows of equal sealed length would replace each other, so a test must store values of different
  // lengths and check the number of rows it gets back.
  std::map<std::size_t, SealedRow> rows;
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT key_hash, sealed FROM secure_prefs", -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    auto blob = [&](int column) {
      // The bytes are copied because SQLite's pointer is good only until the next step, and the
      // length is passed because a blob has no terminator.
      return std::string(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                         static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    };
    SealedRow row{blob(0), blob(1)};
    rows[row.sealed.size()] = row;
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// Replaces the sealed bytes of one existing row behind the store's back, leaving its hashed name
// as it was.
void write_sealed(const std::string& path, const std::string& hash, const std::string& sealed) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "UPDATE secure_prefs SET sealed = ?2 WHERE key_hash = ?1", -1, &statement, nullptr);
  sqlite3_bind_blob(statement, 1, hash.data(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
  sqlite3_bind_blob(statement, 2, sealed.data(), static_cast<int>(sealed.size()), SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
  // An UPDATE that matches no row also ends in SQLITE_DONE, so only the change count proves that
  // the hash was found.
  EXPECT_EQ(sqlite3_changes(db), 1);
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

// Counts lines, not occurrences: a line that holds the text twice counts once.
std::size_t count_lines_with(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<std::size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

using SecurePrefsTest = PrefsFixture;

TEST_F(SecurePrefsTest, PlainAndSecureAreSeparateNameSpaces) {
  ASSERT_TRUE(PlainPrefs::SetInt("Cash", 999999));
  EXPECT_EQ(SecurePrefs::GetInt("Cash"), 0);
  EXPECT_FALSE(SecurePrefs::HasKey("Cash"));
  ASSERT_TRUE(SecurePrefs::SetInt("Cash", 500));
  EXPECT_EQ(PlainPrefs::GetInt("Cash"), 999999);
  ASSERT_TRUE(PlainPrefs::DeleteAll());
  // Reopening after each DeleteAll shows that the other store's value is still in the file and not
  // just in memory.
  reopen();
  EXPECT_EQ(SecurePrefs::GetInt("Cash"), 500);
  EXPECT_FALSE(PlainPrefs::HasKey("Cash"));
  ASSERT_TRUE(SecurePrefs::DeleteAll());
  EXPECT_FALSE(SecurePrefs::HasKey("Cash"));
  ASSERT_TRUE(PlainPrefs::SetInt("Cash", 3));
  reopen();
  EXPECT_EQ(PlainPrefs::GetInt("Cash"), 3);
  // A default of -1 tells an absent key from a stored 0.
  EXPECT_EQ(SecurePrefs::GetInt("Cash", -1), -1);
}

TEST_F(SecurePrefsTest, NoKeyNameOrValueInTheFile) {
  const std::int32_t cash = 1234567;
  const float distance = 42.5f;
  ASSERT_TRUE(SecurePrefs::SetString("PlayerNameSecret", "Wanderer of Ninth Street"));
  ASSERT_TRUE(SecurePrefs::SetInt("CashSecret", cash));
  ASSERT_TRUE(SecurePrefs::SetFloat("TotalDrivingDisSecret", distance));
  ASSERT_TRUE(PlainPrefs::SetString("PlainMarkerKey", "plain marker value"));
  // The numbers are searched for both as decimal text and as the raw bytes they have in memory,
  // since either form would give the value away.
  const std::string secrets[] = {"PlayerNameSecret",
                                 "Wanderer of Ninth Street",
                                 "CashSecret",
                                 "TotalDrivingDisSecret",
                                 "1234567",
                                 std::string(reinterpret_cast<const char*>(&cash), sizeof cash),
                                 std::string(reinterpret_cast<const char*>(&distance), sizeof distance)};
  // Once with the values still in the write-ahead log, once folded into the main file.
  for (int pass = 0; pass < 2; ++pass) {
    // A missing log file reads as empty, so the same line serves both passes.
    const std::string bytes = read_file(db_path()) + read_file(db_path() + "-wal");
    // Proves that the scan can find stored text at all. Without it, reading the wrong file would
    // make the checks below pass.
    ASSERT_NE(bytes.find("plain marker value"), std::string::npos) << "the scan must see stored text";
    for (const std::string& secret : secrets) {
      EXPECT_EQ(bytes.find(secret), std::string::npos) << "pass " << pass << " found " << secret;
    }
    // Closing folds the log into the main file, which sets up the second pass.
    platform::Prefs::close();
  }
}

TEST_F(SecurePrefsTest, AlteredOrMovedValueReadsAsAbsentAndIsLoggedOnce) {
  // Each length is 40 bytes of nonce and tag, one more byte, and the value: 40 + 1 + 4 = 45 for
  // the int, 40 + 1 + 3 = 44 for "Kim". The four differ, which is what lets the rows be told apart
  // below.
  ASSERT_TRUE(SecurePrefs::SetInt("Cash", 7000));                // sealed: 24 nonce + 5 + 16 tag = 45 bytes
  ASSERT_TRUE(SecurePrefs::SetString("PlayerName", "Kim"));      // 44 bytes
  ASSERT_TRUE(SecurePrefs::SetString("Graphic", "medium"));      // 47 bytes
  ASSERT_TRUE(SecurePrefs::SetString("Color_Car0", "Color12"));  // 48 bytes, left alone
  // The rows are edited through another connection, so the store must have written everything and
  // let go of the file first.
  platform::Prefs::close();

  auto rows = sealed_rows_by_length(db_path());
  ASSERT_EQ(rows.size(), 4u);
  std::string flipped = rows.at(45).sealed;
  // A single changed bit leaves the length at 45, so the damage cannot be noticed by size.
  flipped[30] = static_cast<char>(flipped[30] ^ 0x01);
  write_sealed(db_path(), rows.at(45).hash, flipped);
  // Puts the intact sealed value of PlayerName under Graphic's hashed name. It must read as absent
  // there, so a sealed value counts only under the name it was stored for.
  write_sealed(db_path(), rows.at(47).hash, rows.at(44).sealed);

  platform::Log::begin_capture();
  ASSERT_TRUE(platform::Prefs::open(dir_));
  for (int read = 0; read < 3; ++read) {
    EXPECT_EQ(SecurePrefs::GetInt("Cash", -1), -1);
    EXPECT_FALSE(SecurePrefs::HasKey("Cash"));
    EXPECT_EQ(SecurePrefs::GetString("Graphic", "absent"), "absent");
    EXPECT_EQ(SecurePrefs::GetString("PlayerName"), "Kim");
    EXPECT_EQ(SecurePrefs::GetString("Color_Car0"), "Color12");
  }
  // Each round reads Cash twice and Graphic once, nine failing reads in all, yet only two lines
  // appear: one for each bad value.
  EXPECT_EQ(count_lines_with(platform::Log::end_capture(), "failed to open"), 2u);

  // A damaged value does not block its key: a new set replaces it and lasts through a reopen.
  ASSERT_TRUE(SecurePrefs::SetInt("Cash", 8000));
  reopen();
  EXPECT_EQ(SecurePrefs::GetInt("Cash"), 8000);
}

TEST_F(SecurePrefsTest, AnotherPassPhraseSeesNothingAndHarmsNothing) {
  ASSERT_TRUE(SecurePrefs::SetInt("XP", 450));
  // The pass phrase and the salt are changed one at a time, which shows that each of them matters
  // on its own.
  ASSERT_TRUE(SecurePrefs::Init("another pass phrase", salt));
  EXPECT_FALSE(SecurePrefs::HasKey("XP"));
  ASSERT_TRUE(SecurePrefs::Init(passphrase, "another salt"));
  EXPECT_FALSE(SecurePrefs::HasKey("XP"));
  // Going back to the first pair finds the value again, so the calls in between removed nothing.
  ASSERT_TRUE(SecurePrefs::Init(passphrase, salt));
  EXPECT_EQ(SecurePrefs::GetInt("XP"), 450);
}

// Runs in a fresh process, so the secure store has never been given its key.
TEST(SecurePrefsBeforeInit, ReadsGiveDefaultsAndSetsAreDropped) {
  // In this style the child runs the test program anew up to this test. A plain fork would inherit
  // the key that an earlier test had already given.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit status carries the result: 2 when the folder or store could not be set up, 1 when a
  // check failed, 0 when all held. The five calls made without a key must log one line between
  // them, and a later Init must still work. The folder is removed by hand, as no fixture does it
  // here.
  EXPECT_EXIT(
      {
        platform::Log::set_stderr_enabled(false);
        std::string dir = (std::filesystem::temp_directory_path() / "prefs-test-XXXXXX").string();
        if (!mkdtemp(dir.data()) || !platform::Prefs::open(dir)) std::_Exit(2);
        platform::Log::begin_capture();
        const bool dropped = !SecurePrefs::SetInt("Cash", 5) && SecurePrefs::GetInt("Cash", 9) == 9 &&
                             SecurePrefs::GetString("PlayerName") == "" && !SecurePrefs::HasKey("Cash") &&
                             !SecurePrefs::Save();
        const std::size_t lines = count_lines_with(platform::Log::end_capture(), "before Init");
        const bool later_init_works =
            SecurePrefs::Init(passphrase, salt) && SecurePrefs::SetInt("Cash", 5) && SecurePrefs::GetInt("Cash") == 5;
        platform::Prefs::close();
        std::filesystem::remove_all(dir);
        std::_Exit(dropped && lines == 1 && later_init_works ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace prefs_test
