// Durability of the database under a killed process and a full disk, checked from a parent process.
#include "platform/prefs/prefs_database.hpp"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdint>
#include <vector>

#include "platform/prefs/plain_prefs.hpp"
#include "prefs_fixture.hpp"

namespace prefs_test {
namespace {

using platform::PlainPrefs;
using platform::Prefs;
using platform::SecurePrefs;

// Reports from the child: the index of each set that returned true, then -1 - index of a failed one.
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

std::string name_value(std::int32_t i) { return "driver " + std::to_string(i) + std::string(300, 'n'); }

class PrefsDurabilityTest : public PrefsFixture {};

TEST_F(PrefsDurabilityTest, KilledMidBurstKeepsEveryReturnedSet) {
  ASSERT_TRUE(PlainPrefs::SetInt("Before", 1));
  Prefs::close();
  const std::string dir = dir_;
  Child child([&dir](const Child& self) {
    if (!Prefs::open(dir)) return 2;
    for (std::int32_t i = 0; i < 1000000; ++i) {
      const std::string n = std::to_string(i);
      const bool ok = PlainPrefs::SetInt("Cash" + n, i) && SecurePrefs::SetInt("Cash" + n, -i) &&
                      PlainPrefs::SetString("Name" + n, name_value(i)) && PlainPrefs::SetInt("Last", i);
      if (!ok) return 1;
      self.report(i);
    }
    return 0;
  });
  ASSERT_TRUE(child.started());
  std::vector<std::int32_t> returned;
  while (returned.size() < 150) {
    const auto next = child.next();
    ASSERT_TRUE(next.has_value()) << "child ended early";
    returned.push_back(*next);
  }
  child.kill_now();
  while (const auto next = child.next()) returned.push_back(*next);
  const int status = child.wait();
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  ASSERT_TRUE(Prefs::open(dir_));
  EXPECT_EQ(raw_sql(db_path(), "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(PlainPrefs::GetInt("Before"), 1);
  EXPECT_GE(PlainPrefs::GetInt("Last"), returned.back());
  for (const std::int32_t i : returned) {
    const std::string n = std::to_string(i);
    ASSERT_EQ(PlainPrefs::GetInt("Cash" + n, -99), i);
    ASSERT_EQ(SecurePrefs::GetInt("Cash" + n, 99), -i);
    ASSERT_EQ(PlainPrefs::GetString("Name" + n), name_value(i));
  }
}

TEST_F(PrefsDurabilityTest, FullDiskFailsTheSetAndKeepsEarlierValues) {
  ASSERT_TRUE(SecurePrefs::SetString("PlayerName", "Before"));
  Prefs::close();
  const std::string dir = dir_;
  Child child([&dir](const Child& self) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{256 * 1024, 256 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || !Prefs::open(dir)) return 2;
    const std::string block(2000, 'b');
    for (std::int32_t i = 0; i < 100000; ++i) {
      if (!PlainPrefs::SetString("Block" + std::to_string(i), block + std::to_string(i))) {
        self.report(-1 - i);
        // After the failure, reads still answer from what was stored.
        const bool reads = i > 0 && PlainPrefs::GetString("Block0") == block + "0" &&
                           !PlainPrefs::HasKey("Block" + std::to_string(i)) &&
                           SecurePrefs::GetString("PlayerName") == "Before";
        return reads ? 0 : 1;
      }
      self.report(i);
    }
    return 4;
  });
  ASSERT_TRUE(child.started());
  std::vector<std::int32_t> returned;
  std::optional<std::int32_t> failed;
  while (const auto next = child.next()) {
    if (*next < 0) {
      failed = -1 - *next;
    } else {
      returned.push_back(*next);
    }
  }
  const int status = child.wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0);
  ASSERT_TRUE(failed.has_value());
  ASSERT_FALSE(returned.empty());

  ASSERT_TRUE(Prefs::open(dir_));
  EXPECT_EQ(raw_sql(db_path(), "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(SecurePrefs::GetString("PlayerName"), "Before");
  for (const std::int32_t i : returned) {
    ASSERT_EQ(PlainPrefs::GetString("Block" + std::to_string(i)), std::string(2000, 'b') + std::to_string(i));
  }
  EXPECT_FALSE(PlainPrefs::HasKey("Block" + std::to_string(*failed)));
  EXPECT_TRUE(PlainPrefs::SetString("Block" + std::to_string(*failed), "fits now"));
}

}  // namespace
}  // namespace prefs_test
