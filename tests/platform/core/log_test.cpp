// The log file is the player's alone and is only ever a plain file of the data folder.
#include "platform/core/log.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "support/test_engine.hpp"

namespace {

using platform::Log;

std::string contents(const std::string& path) {
  std::ifstream in(path);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// lstat looks at the entry itself, not at what a link points to; 0 stands for a failed lookup.
mode_t mode_of(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The log settings and the umask belong to the whole process, so TearDown puts them back for the
// tests that follow.
class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::set_stderr_enabled(false);
    umask_before_ = ::umask(0);  // the file's mode must not come from the umask
  }
  void TearDown() override {
    Log::set_file("");
    ::umask(umask_before_);
    Log::set_stderr_enabled(true);
  }
  testing_support::TempDir dir_;
  mode_t umask_before_ = 0;
};

TEST_F(LogFileTest, CreatesAPrivateFileAndAppends) {
  const std::string path = dir_.file("taxishift.log");
  // The temporary stream closes at the end of the statement, so the text is written before the log
  // opens the file.
  std::ofstream(path) << "an earlier run\n";
  ::chmod(path.c_str(), 0644);
  ASSERT_TRUE(Log::set_file(path));
  platform::log("Net Var");
  EXPECT_EQ(contents(path), "an earlier run\nNet Var\n");
  EXPECT_EQ(mode_of(path), 0600u) << "a log left readable by an earlier version is narrowed";

  const std::string fresh = dir_.file("fresh.log");
  ASSERT_TRUE(Log::set_file(fresh));
  EXPECT_EQ(mode_of(fresh), 0600u);
}

TEST_F(LogFileTest, RefusesASymbolicLinkOrAPipeInItsPlace) {
  const std::string target = dir_.file("elsewhere");
  std::ofstream(target) << "not the log\n";
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {{"symbolic link", dir_.file("linked.log")}, {"pipe", dir_.file("pipe.log")}};
  ASSERT_EQ(::symlink(target.c_str(), cases[0].path.c_str()), 0);
  // Opening a pipe for writing normally blocks until a reader appears, so a set_file that opened
  // it plainly would hang the test.
  ASSERT_EQ(::mkfifo(cases[1].path.c_str(), 0600), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::begin_capture();
    EXPECT_FALSE(Log::set_file(c.path));  // and a pipe without a reader does not hang
    platform::log("HATAAAA");
    const auto lines = Log::end_capture();
    // Only the start of the line is compared, as the reason that follows may differ between the
    // two cases.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.starts_with("Log: no log file: " + c.path); }));
  }
  // The link led to an ordinary writable file, so a followed link would show up here as an added
  // line.
  EXPECT_EQ(contents(target), "not the log\n");
}

}  // namespace
