/*
 * Checks where the store puts its folder, how it creates it, which permissions it gives and what
 * it does with a file it does not recognise. The folder choice is tested through environment
 * variables alone, without opening a store. The other tests start from the fixture's open store,
 * close it, prepare the disk by hand and open it again, since it is the opening that does the work
 * under test.
 */
#include "platform/prefs/prefs.hpp"

#include <sys/stat.h>

#include <optional>

#include "platform/prefs/plain_prefs.hpp"
#include "prefs_fixture.hpp"

namespace prefs_test {
namespace {

using platform::PlainPrefs;
using platform::Prefs;
using platform::SecurePrefs;

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnv {
 public:
  // The old value is copied before the change, because the pointer from getenv may not survive
  // setenv. The name is kept as a pointer only, so it must outlive the object, as a string literal
  // does. A null value removes the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // A variable that was not set before is removed again, not left empty, since unset and empty
    // are different states to other code.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// An unset, empty or relative XDG_DATA_HOME falls back to .local/share under HOME; only an
// absolute path is followed.
TEST(PrefsDataDir, FollowsXdgDataHomeElseHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/xdg/data", "/home/p", "/xdg/data/taxishift"},
      {nullptr, "/home/p", "/home/p/.local/share/taxishift"},
      {"", "/home/p", "/home/p/.local/share/taxishift"},
      {"relative/data", "/home/p", "/home/p/.local/share/taxishift"},
  };
  for (const Case& c : cases) {
    // Both variables are restored at the end of each row, so no row sees the values of the one
    // before.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(Prefs::default_data_dir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

class PrefsOpenTest : public PrefsFixture {};

TEST_F(PrefsOpenTest, CreatesNestedDataFolder) {
  Prefs::close();
  const std::string nested = dir_ + "/a/b/taxishift";
  ASSERT_TRUE(Prefs::open(nested));
  ASSERT_TRUE(PlainPrefs::SetInt("GameCount", 4));
  Prefs::close();
  // Opening again shows that the value came from the file and that an existing folder is accepted.
  ASSERT_TRUE(Prefs::open(nested));
  EXPECT_EQ(PlainPrefs::GetInt("GameCount"), 4);
  EXPECT_TRUE(std::filesystem::exists(Prefs::database_path(nested)));
}

// Gives the permission bits together with setuid, setgid and sticky. A path that cannot be read
// gives 0, which equals none of the expected modes, so a missing file fails the check.
mode_t mode_of(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Whatever the umask, the folders made for the store and its files are the player's alone, and a
// database left readable by an earlier version is narrowed.
TEST_F(PrefsOpenTest, FolderAndFilesAreThePlayersAlone) {
  Prefs::close();
  // With a umask of 0 nothing is masked off, so the modes seen below are those the store itself
  // asked for. The umask belongs to the whole process and is put back at the end for the tests
  // that follow.
  const mode_t umask_before = ::umask(0);
  const std::string nested = dir_ + "/share/taxishift";
  ASSERT_TRUE(Prefs::open(nested));
  ASSERT_TRUE(PlainPrefs::SetInt("GameCount", 1));
  const std::string db = Prefs::database_path(nested);
  EXPECT_EQ(mode_of(dir_ + "/share"), 0700u);
  EXPECT_EQ(mode_of(nested), 0700u);
  // The -wal and -shm files are checked while the store is open, because SQLite normally removes
  // them when the last connection closes.
  for (const std::string& file : {db, db + "-wal", db + "-shm"}) EXPECT_EQ(mode_of(file), 0600u) << file;
  Prefs::close();
  // Widens the file while nothing has it open, so that the next open has something to narrow.
  ASSERT_EQ(::chmod(db.c_str(), 0644), 0);
  ASSERT_TRUE(Prefs::open(nested));
  EXPECT_EQ(mode_of(db), 0600u);
  EXPECT_EQ(PlainPrefs::GetInt("GameCount"), 1);
  ::umask(umask_before);
}

// Makes a database of 200 rows of 2000 characters, about 400 KB, and returns its first 12288
// bytes. The start is that of a real SQLite file, but most pages it refers to are gone. The full
// file stays at the path until the caller overwrites it.
std::string truncated_database(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE filler(n INTEGER PRIMARY KEY, text TEXT);"
               "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 200) "
               "INSERT INTO filler SELECT n, printf('%.2000c', 'x') FROM c;",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return read_file(path).substr(0, 3 * 4096);
}

// These must match the tables the store accepts. Otherwise the cases that add a table or a trigger
// would be moved aside for the wrong definitions and prove nothing about the addition.
constexpr const char* our_tables =
    "CREATE TABLE plain_prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE secure_prefs(key_hash BLOB PRIMARY KEY NOT NULL, sealed BLOB NOT NULL) WITHOUT ROWID;";

// A file that is not a database of this game, unreadable or holding other tables, is moved aside
// untouched and a fresh store started; a file holding only tables of ours is used.
TEST_F(PrefsOpenTest, AFileThatIsNotOurDatabaseIsMovedAsideUntouched) {
  struct Case {
    const char* name;
    std::string sql;  // builds the file, for the cases that are databases
    bool moved;
    std::int32_t plain_cash;  // what the store reads at once
  };
  // Where the file is moved, Cash reads 0 even if the old file held 495, because the fresh store
  // starts empty. In the last row the file is kept and its 495 is read at once.
  const Case cases[] = {
      {"garbage", "", true, 0},
      {"truncated", "", true, 0},
      {"empty", "", false, 0},
      {"another program's table",
       "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES(1, 'x');", true, 0},
      {"our table name with other columns",
       "CREATE TABLE plain_prefs(name TEXT, amount INTEGER); INSERT INTO plain_prefs VALUES('Cash', 495);", true, 0},
      {"our tables and one more", std::string(our_tables) + "CREATE TABLE extra(x);", true, 0},
      {"our tables with a trigger",
       std::string(our_tables) + "CREATE TRIGGER t AFTER INSERT ON plain_prefs BEGIN DELETE FROM plain_prefs; END;",
       true, 0},
      {"our plain table alone",
       "CREATE TABLE plain_prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
       "INSERT INTO plain_prefs VALUES('Cash', 1, 495);",
       false, 495},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store is closed before its folder is removed, so that no connection goes on using
    // deleted files.
    Prefs::close();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::string bytes;
    const std::string name = c.name;
    // The first three cases are picked by name, so renaming one of those rows sends it to the SQL
    // branch instead.
    if (name == "truncated") {
      bytes = truncated_database(db_path());
      write_file(db_path(), bytes);
    } else if (name == "garbage") {
      for (int i = 0; i < 300; ++i) bytes += "this is not a database file ";
      write_file(db_path(), bytes);
    } else if (name == "empty") {
      write_file(db_path(), "");
    } else {
      // Statements that build tables return no rows, so an empty result means success; a failure
      // would give a text starting with "error: ".
      ASSERT_EQ(raw_sql(db_path(), c.sql), "");
      bytes = read_file(db_path());
    }

    // The capture covers the opening alone, so a line about moving can only come from there.
    platform::Log::begin_capture();
    ASSERT_TRUE(Prefs::open(dir_));
    const auto lines = platform::Log::end_capture();

    std::vector<std::string> broken;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      const std::string file = entry.path().filename().string();
      // Only the fixed start of the name is compared, as the rest is chosen when the file is
      // moved.
      if (file.starts_with("prefs.db.broken-")) broken.push_back(file);
    }
    const bool logged = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("moved aside") != std::string::npos;
    });
    EXPECT_EQ(logged, c.moved);
    // This has to stop the test on a mismatch, because broken[0] is read next.
    ASSERT_EQ(broken.size(), c.moved ? 1u : 0u);
    if (c.moved) {
      EXPECT_EQ(read_file(dir_ + "/" + broken[0]), bytes);
    }
    EXPECT_EQ(PlainPrefs::GetInt("Cash"), c.plain_cash);

    // Whatever was found, the store must be usable afterwards. In the last case this also needs
    // the secure table, which that file did not have.
    ASSERT_TRUE(PlainPrefs::SetInt("Cash", 12));
    ASSERT_TRUE(SecurePrefs::SetInt("Cash", 34));
    Prefs::close();
    ASSERT_TRUE(Prefs::open(dir_));
    EXPECT_EQ(PlainPrefs::GetInt("Cash"), 12);
    EXPECT_EQ(SecurePrefs::GetInt("Cash"), 34);
    EXPECT_EQ(raw_sql(db_path(), "PRAGMA integrity_check"), "ok");
  }
}

}  // namespace
}  // namespace prefs_test
