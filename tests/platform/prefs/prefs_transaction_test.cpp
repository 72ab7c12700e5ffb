// Changes made together in both stores reach the file together: a process killed before the
// transaction ends leaves none of them, one that ends it leaves all.
#include "platform/prefs/prefs_transaction.hpp"

#include "platform/prefs/plain_prefs.hpp"
#include "prefs_fixture.hpp"

namespace prefs_test {
namespace {

using platform::PlainPrefs;
using platform::Prefs;
using platform::PrefsTransaction;
using platform::SecurePrefs;

class PrefsTransactionTest : public PrefsFixture {
 protected:
  // A child process that sets three values in one transaction, reports, and is killed before
  // (or after) the transaction ends.
  void run_child(bool commit) {
    Prefs::close();
    const std::string dir = dir_;
    Child child([&dir, commit](const Child& self) {
      if (!Prefs::open(dir) || !SecurePrefs::Init(passphrase, salt)) return 2;
      {
        PrefsTransaction together;
        const bool ok = SecurePrefs::SetInt("Cash", 700) &&
                        SecurePrefs::SetString("dailyDate", "05.03.2024 18.07.42") && PlainPrefs::SetInt("Mark", 1) &&
                        SecurePrefs::GetInt("Cash") == 700;
        if (!ok) return 1;
        if (!commit) {
          self.report(1);
          pause();
        }
        if (!together.commit()) return 1;
      }
      self.report(2);
      pause();
      return 0;
    });
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.next(), commit ? 2 : 1);
    child.kill_now();
    child.wait();
    ASSERT_TRUE(Prefs::open(dir_));
  }
};

TEST_F(PrefsTransactionTest, AKillBeforeTheEndLeavesNoneOfTheChanges) {
  ASSERT_TRUE(SecurePrefs::SetInt("Cash", 200));
  run_child(false);
  EXPECT_EQ(SecurePrefs::GetInt("Cash"), 200);
  EXPECT_FALSE(SecurePrefs::HasKey("dailyDate"));
  EXPECT_FALSE(PlainPrefs::HasKey("Mark"));
  EXPECT_EQ(raw_sql(db_path(), "PRAGMA integrity_check"), "ok");
}

TEST_F(PrefsTransactionTest, AKillAfterTheEndKeepsThemAll) {
  ASSERT_TRUE(SecurePrefs::SetInt("Cash", 200));
  run_child(true);
  EXPECT_EQ(SecurePrefs::GetInt("Cash"), 700);
  EXPECT_EQ(SecurePrefs::GetString("dailyDate"), "05.03.2024 18.07.42");
  EXPECT_EQ(PlainPrefs::GetInt("Mark"), 1);
}

TEST_F(PrefsTransactionTest, NestedTransactionsWriteAtTheOutermostEnd) {
  {
    PrefsTransaction outer;
    {
      PrefsTransaction inner;
      ASSERT_TRUE(PlainPrefs::SetInt("A", 1));
      EXPECT_TRUE(inner.commit());
    }
    EXPECT_EQ(raw_sql(db_path(), "SELECT count(*) FROM plain_prefs WHERE key = 'A'"), "0");
    ASSERT_TRUE(PlainPrefs::DeleteKey("A"));
    ASSERT_TRUE(PlainPrefs::SetInt("B", 2));
    EXPECT_TRUE(outer.commit());
  }
  EXPECT_EQ(raw_sql(db_path(), "SELECT count(*) FROM plain_prefs WHERE key IN ('A', 'B')"), "1");
  reopen();
  EXPECT_FALSE(PlainPrefs::HasKey("A"));
  EXPECT_EQ(PlainPrefs::GetInt("B"), 2);
}

}  // namespace
}  // namespace prefs_test
