// Durability of the database under a killed process and a full disk, checked from a parent process.
#include "platform/prefs/prefs_database.hpp"

#include <sys/resource.h>

#include <cstdint>
#include <vector>

#include "platform/prefs/plain_prefs.hpp"
#include "prefs_fixture.hpp"

namespace prefs_test {
namespace {

using platform::PlainPrefs;
using platform::Prefs;
using platform::SecurePrefs;

// The number makes each value distinct, so a value stored under the wrong key is noticed as well
// as one cut short.
std::string name_value(std::int32_t i) { return "driver " + std::to_string(i) + std::string(300, 'n'); }

class PrefsDurabilityTest : public PrefsFixture {};

TEST_F(PrefsDurabilityTest, KilledMidBurstKeepsEveryReturnedSet) {
  ASSERT_TRUE(PlainPrefs::SetInt("Before", 1));
  // An open SQLite connection must not be carried across fork(), so the parent closes the store
  // and the child opens its own.
  Prefs::close();
  const std::string dir = dir_;
  Child child([&dir](const Child& self) {
    if (!Prefs::open(dir)) return 2;
    for (std::int32_t i = 0; i < 1000000; ++i) {
      const std::string n = std::to_string(i);
      // The chain stops at the first failure and "Last" comes at its end, so a report means that
      // all four sets of that round returned true. That is the promise the parent checks after the
      // kill.
      const bool ok = PlainPrefs::SetInt("Cash" + n, i) && SecurePrefs::SetInt("Cash" + n, -i) &&
                      PlainPrefs::SetString("Name" + n, name_value(i)) && PlainPrefs::SetInt("Last", i);
      if (!ok) return 1;
      self.report(i);
    }
    return 0;
  });
  ASSERT_TRUE(child.started());
  std::vector<std::int32_t> returned;
  // Waiting for 150 reports makes sure the kill lands in the middle of a running burst, far from
  // the loop's end.
  while (returned.size() < 150) {
    const auto next = child.next();
    ASSERT_TRUE(next.has_value()) << "child ended early";
    returned.push_back(*next);
  }
  // Reports sent before the kill may still sit in the pipe. They are read until it runs dry,
  // because their sets had returned too and must be found.
  child.kill_now();
  while (const auto next = child.next()) returned.push_back(*next);
  const int status = child.wait();
  // Death by SIGKILL shows that the child neither finished its loop nor gave up on a failed set.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  ASSERT_TRUE(Prefs::open(dir_));
  EXPECT_EQ(raw_sql(db_path(), "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(PlainPrefs::GetInt("Before"), 1);
  // The child may have stored a newer "Last" and been killed before reporting it, so the value may
  // be ahead of the final report but not behind it.
  EXPECT_GE(PlainPrefs::GetInt("Last"), returned.back());
  for (const std::int32_t i : returned) {
    const std::string n = std::to_string(i);
    // Neither default can pass for a stored value: plain numbers are never negative here and
    // secure ones never positive.
    ASSERT_EQ(PlainPrefs::GetInt("Cash" + n, -99), i);
    ASSERT_EQ(SecurePrefs::GetInt("Cash" + n, 99), -i);
    ASSERT_EQ(PlainPrefs::GetString("Name" + n), name_value(i));
  }
}

// At about 2000 bytes a block, the 256 KiB limit is reached within a few hundred sets, long before
// the loop's bound of 100000.
std::string block_value(std::int32_t i) { return std::string(2000, 'b') + std::to_string(i); }

// The disk fills during a play: from then on every set fails, yet reads see what was set, and once
// a write succeeds again everything that waited is written with it. A file size limit in a child
// process stands in for the full disk: writes past it fail as they would on a full one.
TEST_F(PrefsDurabilityTest, FullDiskKeepsSetsInMemoryAndWritesThemOnceThereIsRoom) {
  for (const bool room_returns : {true, false}) {
    SCOPED_TRACE(room_returns ? "room returns" : "the disk stays full");
    Prefs::close();
    std::filesystem::remove_all(dir_);
    ASSERT_TRUE(Prefs::open(dir_));
    ASSERT_TRUE(SecurePrefs::SetString("PlayerName", "Before"));
    ASSERT_TRUE(SecurePrefs::SetInt("Cash", 495));
    Prefs::close();
    const std::string dir = dir_;
    Child child([&dir, room_returns](const Child& self) {
      // By default SIGXFSZ ends the process. Ignored, it leaves the write to fail with an error,
      // which is what the store has to cope with.
      signal(SIGXFSZ, SIG_IGN);
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      const rlim_t unlimited = limit.rlim_max;
      // Only the soft limit is lowered. The hard one stays, so the child can raise the limit again
      // later without privileges.
      limit.rlim_cur = 256 * 1024;
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || !Prefs::open(dir)) return 2;
      std::int32_t i = 0;
      // A failed set ends the loop before ++i, so i then names the first block that was refused.
      for (; i < 100000 && PlainPrefs::SetString("Block" + std::to_string(i), block_value(i)); ++i) self.report(i);
      // The refused index is sent as a negative number to tell it from the successes: 120 goes out
      // as -121 and comes back as -1 - (-121) = 120. The extra 1 keeps index 0 negative too.
      self.report(-1 - i);
      // Sets and deletes now return false, yet reads must show their effect: the refused block is
      // there, Cash is 668 and Block0 is gone.
      bool ok = i > 0 && PlainPrefs::GetString("Block" + std::to_string(i)) == block_value(i) && !Prefs::is_saving() &&
                !SecurePrefs::SetInt("Cash", 495 + 173) && SecurePrefs::GetInt("Cash") == 668 &&
                !PlainPrefs::DeleteKey("Block0") && !PlainPrefs::HasKey("Block0") &&
                SecurePrefs::GetString("PlayerName") == "Before";
      if (room_returns) {
        limit.rlim_cur = unlimited;
        // One successful set is enough to bring out all that waited, and after it the store counts
        // as saving again.
        ok = ok && setrlimit(RLIMIT_FSIZE, &limit) == 0 && PlainPrefs::SetInt("After", 1) && Prefs::is_saving() &&
             Prefs::close();
      } else {
        // With the limit still in place the waiting changes cannot be written, and close() has to
        // say so.
        ok = ok && !Prefs::close();
      }
      return ok ? 0 : 1;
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
      // Block0 was reported as stored but deleted later, so what the file holds depends on whether
      // room returned. Both outcomes are checked below.
      if (i == 0) continue;
      ASSERT_EQ(PlainPrefs::GetString("Block" + std::to_string(i)), block_value(i));
    }
    const std::string failed_key = "Block" + std::to_string(*failed);
    if (room_returns) {
      EXPECT_EQ(PlainPrefs::GetString(failed_key), block_value(*failed));
      EXPECT_EQ(SecurePrefs::GetInt("Cash"), 668);
      EXPECT_FALSE(PlainPrefs::HasKey("Block0"));
      EXPECT_EQ(PlainPrefs::GetInt("After"), 1);
    } else {
      // What was only in memory is lost with the process, so the file shows the state of the last
      // successful writes: no refused block, the old Cash, and Block0 still present.
      EXPECT_FALSE(PlainPrefs::HasKey(failed_key));
      EXPECT_EQ(SecurePrefs::GetInt("Cash"), 495);
      EXPECT_EQ(PlainPrefs::GetString("Block0"), block_value(0));
    }
  }
}

}  // namespace
}  // namespace prefs_test
