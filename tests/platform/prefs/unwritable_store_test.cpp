// A data folder or file the store cannot write: the session goes on, reads what the file holds,
// keeps every change in memory, and says that progress is not being saved. Read-only paths are
// made with file modes, or as root with the immutable attribute (support/read_only_path.hpp).
#include <sys/resource.h>

#include <functional>
#include <map>
#include <memory>

#include "platform/prefs/plain_prefs.hpp"
#include "prefs_fixture.hpp"
#include "support/read_only_path.hpp"

namespace prefs_test {
namespace {

using platform::PlainPrefs;
using platform::Prefs;
using platform::SecurePrefs;
using testing_support::ReadOnlyPath;

bool says_not_saved(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("progress is not being saved") != std::string::npos;
  });
}

std::map<std::string, std::string> files_in(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = read_file(entry.path().string());
  }
  return files;
}

class UnwritableStoreTest : public PrefsFixture {
 protected:
  // Both stores take changes, read them back and delete them, yet none is saved.
  static void expect_changes_kept_in_memory() {
    EXPECT_TRUE(Prefs::is_open());
    EXPECT_FALSE(Prefs::is_saving());
    EXPECT_NE(Prefs::problem(), "");
    EXPECT_FALSE(PlainPrefs::SetInt("SteerMode", 3));
    EXPECT_EQ(PlainPrefs::GetInt("SteerMode"), 3);
    EXPECT_FALSE(SecurePrefs::SetInt("Cash", 600));
    EXPECT_EQ(SecurePrefs::GetInt("Cash"), 600);
    EXPECT_FALSE(SecurePrefs::SetString("Graphic", "low"));
    EXPECT_FALSE(SecurePrefs::DeleteKey("Graphic"));
    EXPECT_FALSE(SecurePrefs::HasKey("Graphic"));
    EXPECT_FALSE(PlainPrefs::Save());
  }

  void store_progress() {
    ASSERT_TRUE(SecurePrefs::SetInt("Cash", 495));
    ASSERT_TRUE(SecurePrefs::SetString("PlayerName", "Ali"));
    ASSERT_TRUE(PlainPrefs::SetInt("SteerMode", 2));
  }

  static void expect_progress() {
    EXPECT_EQ(SecurePrefs::GetInt("Cash"), 495);
    EXPECT_EQ(SecurePrefs::GetString("PlayerName"), "Ali");
    EXPECT_EQ(PlainPrefs::GetInt("SteerMode"), 2);
  }
};

TEST_F(UnwritableStoreTest, AFolderThatCannotHoldTheStoreGivesASessionInMemory) {
  struct Case {
    const char* name;
    // Prepares the folder under `root` and returns the data folder to open.
    std::function<std::string(const std::string& root)> prepare;
  };
  const Case cases[] = {
      {"the data folder is a file",
       [](const std::string& root) {
         write_file(root + "/taxishift", "a file");
         return root + "/taxishift";
       }},
      {"a parent of the data folder is a file",
       [](const std::string& root) {
         write_file(root + "/share", "a file");
         return root + "/share/taxishift";
       }},
      {"prefs.db is a folder",
       [](const std::string& root) {
         std::filesystem::create_directories(root + "/taxishift/prefs.db");
         return root + "/taxishift";
       }},
      {"a read-only folder without a store",
       [](const std::string& root) {
         std::filesystem::create_directories(root + "/taxishift");
         return root + "/taxishift";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::close();
    const std::string root = dir_ + "/" + std::to_string(&c - cases);
    std::filesystem::create_directories(root);
    const std::string data_dir = c.prepare(root);
    std::optional<ReadOnlyPath> read_only;
    if (std::string(c.name) == "a read-only folder without a store") {
      read_only.emplace(data_dir);
      if (!read_only->ok()) GTEST_SKIP() << "cannot make a folder read-only here: " << read_only->how();
    }

    platform::Log::begin_capture();
    EXPECT_FALSE(Prefs::open(data_dir));
    EXPECT_TRUE(says_not_saved(platform::Log::end_capture()));
    EXPECT_EQ(SecurePrefs::GetInt("Cash", 7), 7);
    expect_changes_kept_in_memory();
    EXPECT_FALSE(Prefs::close());
    EXPECT_EQ(PlainPrefs::GetInt("SteerMode"), 0);
    if (read_only) {
      EXPECT_TRUE(std::filesystem::is_empty(data_dir));
    }
  }
}

TEST_F(UnwritableStoreTest, AReadOnlyStoreShowsTheProgressAndKeepsChangesInMemory) {
  struct Case {
    const char* name;
    bool folder;      // the folder is read-only
    bool files;       // and so is every file in it
    bool killed_run;  // the progress is still in the write-ahead log of a run that was killed
  };
  const Case cases[] = {
      {"read-only folder", true, false, false},
      {"read-only file", false, true, false},
      {"read-only folder and files after a killed run", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::close();
    std::filesystem::remove_all(dir_);
    ASSERT_TRUE(Prefs::open(dir_));
    if (c.killed_run) {
      Prefs::close();
      Child child([this](const Child&) {
        if (!Prefs::open(dir_)) return 2;
        store_progress();
        return ::testing::Test::HasFailure() ? 1 : 0;  // ends without a close: the log is not folded in
      });
      ASSERT_TRUE(child.started());
      const int status = child.wait();
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      ASSERT_TRUE(std::filesystem::exists(db_path() + "-wal"));
    } else {
      store_progress();
      Prefs::close();
    }
    const auto before = files_in(dir_);
    std::vector<std::unique_ptr<ReadOnlyPath>> read_only;
    if (c.files) {
      for (const auto& [name, bytes] : before) read_only.push_back(std::make_unique<ReadOnlyPath>(dir_ + "/" + name));
    }
    if (c.folder) read_only.push_back(std::make_unique<ReadOnlyPath>(dir_));
    for (const auto& path : read_only) {
      if (!path->ok()) GTEST_SKIP() << "cannot make a path read-only here: " << path->how();
    }

    platform::Log::begin_capture();
    EXPECT_FALSE(Prefs::open(dir_));
    EXPECT_TRUE(says_not_saved(platform::Log::end_capture()));
    expect_progress();
    expect_changes_kept_in_memory();
    EXPECT_FALSE(Prefs::close());

    for (auto path = read_only.rbegin(); path != read_only.rend(); ++path) (*path)->undo();
    const auto after = files_in(dir_);
    for (const auto& [name, bytes] : before) {
      // The shared-memory index is scratch space that readers may write.
      if (name != "prefs.db-shm") {
        EXPECT_EQ(after.at(name), bytes) << name << " changed";
      }
    }
    ASSERT_TRUE(Prefs::open(dir_));
    expect_progress();
  }
}

// The disk is full from the start, for a player with progress and for a new one; a file size
// limit of 0 in a child process stands in for it.
TEST_F(UnwritableStoreTest, AFullDiskAtStartShowsTheProgressAndKeepsChangesInMemory) {
  for (const bool has_progress : {true, false}) {
    SCOPED_TRACE(has_progress ? "with progress" : "a new player");
    Prefs::close();
    std::filesystem::remove_all(dir_);
    if (has_progress) {
      ASSERT_TRUE(Prefs::open(dir_));
      store_progress();
      Prefs::close();
    }
    Child child([this, has_progress](const Child&) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit none{0, RLIM_INFINITY};
      if (setrlimit(RLIMIT_FSIZE, &none) != 0) return 2;
      EXPECT_FALSE(Prefs::open(dir_));
      if (has_progress) {
        expect_progress();
      } else {
        EXPECT_FALSE(SecurePrefs::HasKey("Cash"));
      }
      expect_changes_kept_in_memory();
      EXPECT_FALSE(Prefs::close());
      return ::testing::Test::HasFailure() ? 1 : 0;
    });
    ASSERT_TRUE(child.started());
    const int status = child.wait();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's failures are printed above";

    ASSERT_TRUE(Prefs::open(dir_));
    EXPECT_EQ(raw_sql(db_path(), "PRAGMA integrity_check"), "ok");
    if (has_progress) {
      expect_progress();
    } else {
      EXPECT_FALSE(SecurePrefs::HasKey("Cash"));
    }
  }
}

}  // namespace
}  // namespace prefs_test
