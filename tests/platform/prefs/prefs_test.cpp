#include "platform/prefs/prefs.hpp"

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
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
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
  ASSERT_TRUE(Prefs::open(nested));
  EXPECT_EQ(PlainPrefs::GetInt("GameCount"), 4);
  EXPECT_TRUE(std::filesystem::exists(Prefs::database_path(nested)));
}

TEST_F(PrefsOpenTest, UnusableFolderFailsOpenAndStoresStayQuiet) {
  Prefs::close();
  write_file(dir_ + "/blocker", "a file where the folder should be");
  EXPECT_FALSE(Prefs::open(dir_ + "/blocker/taxishift"));
  EXPECT_FALSE(Prefs::is_open());
  EXPECT_FALSE(PlainPrefs::SetInt("Cash", 1));
  EXPECT_EQ(PlainPrefs::GetInt("Cash", 3), 3);
  EXPECT_EQ(SecurePrefs::GetInt("Cash", 3), 3);
}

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

TEST_F(PrefsOpenTest, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    bool moved;
  };
  const Case cases[] = {
      {"garbage", true},
      {"truncated", true},
      {"empty", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::close();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::string bytes;
    if (std::string(c.name) == "truncated") {
      bytes = truncated_database(db_path());
    } else if (std::string(c.name) != "empty") {
      for (int i = 0; i < 300; ++i) bytes += "this is not a database file ";
    }
    write_file(db_path(), bytes);

    platform::Log::begin_capture();
    ASSERT_TRUE(Prefs::open(dir_));
    const auto lines = platform::Log::end_capture();

    std::vector<std::string> broken;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("prefs.db.broken-")) broken.push_back(name);
    }
    const bool logged = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("moved aside") != std::string::npos;
    });
    EXPECT_EQ(logged, c.moved);
    ASSERT_EQ(broken.size(), c.moved ? 1u : 0u);
    if (c.moved) {
      EXPECT_EQ(read_file(dir_ + "/" + broken[0]), bytes);
    }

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
