#pragma once
// A fresh data folder per test, removed afterwards, with the database open and the secure store keyed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/log.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"

namespace prefs_test {

inline constexpr const char* passphrase = "test pass phrase";
inline constexpr const char* salt = "test salt";

// Empty when the file does not exist.
inline std::string read_file(const std::string& path) {
  std::string bytes;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    std::fclose(file);
  }
  return bytes;
}

inline void write_file(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// Runs one statement on the file through its own connection, as an outside editor would.
inline std::string raw_sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string first;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
    auto collect = [](void* out, int columns, char** values, char**) {
      auto* text = static_cast<std::string*>(out);
      if (text->empty() && columns > 0 && values[0]) *text = values[0];
      return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), collect, &first, &error) != SQLITE_OK) first = std::string("error: ") + error;
    sqlite3_free(error);
  }
  sqlite3_close(db);
  return first;
}

// A forked process running `body`, for what a test cannot undo in its own (a killed process, a
// file size limit); `body` returns the exit status and sends numbers to the parent by report().
class Child {
 public:
  template <class Body>
  explicit Child(Body body) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      write_fd_ = fds[1];
      std::_Exit(body(*this));
    }
    ::close(fds[1]);
    read_fd_ = fds[0];
  }
  ~Child() {
    if (read_fd_ >= 0) ::close(read_fd_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  void report(std::int32_t value) const {
    if (write(write_fd_, &value, sizeof value) != sizeof value) std::_Exit(3);
  }
  // Next report, or nothing once the child is gone.
  std::optional<std::int32_t> next() const {
    std::int32_t value = 0;
    if (read(read_fd_, &value, sizeof value) != sizeof value) return std::nullopt;
    return value;
  }
  bool started() const { return pid_ > 0; }
  void kill_now() const { ::kill(pid_, SIGKILL); }
  int wait() const {
    int status = 0;
    waitpid(pid_, &status, 0);
    return status;
  }

 private:
  pid_t pid_ = -1;
  int read_fd_ = -1;
  int write_fd_ = -1;
};

class PrefsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::set_stderr_enabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ASSERT_TRUE(platform::Prefs::open(dir_));
    ASSERT_TRUE(platform::SecurePrefs::Init(passphrase, salt));
  }

  void TearDown() override {
    platform::Prefs::close();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    platform::Log::set_stderr_enabled(true);
  }

  void reopen() {
    platform::Prefs::close();
    ASSERT_TRUE(platform::Prefs::open(dir_));
  }

  std::string db_path() const { return platform::Prefs::database_path(dir_); }

  std::string dir_;
};

}  // namespace prefs_test
