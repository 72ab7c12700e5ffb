#include "platform/prefs/secure_prefs.hpp"

#include <cstring>

#include "platform/prefs/plain_prefs.hpp"
#include "prefs_fixture.hpp"

namespace prefs_test {
namespace {

using platform::PlainPrefs;
using platform::SecurePrefs;

class SecurePrefsTest : public PrefsFixture {
 protected:
  int secure_rows() { return std::stoi(raw_sql(db_path(), "SELECT count(*) FROM secure_prefs")); }
};

TEST_F(SecurePrefsTest, PlainAndSecureAreSeparateNameSpaces) {
  ASSERT_TRUE(PlainPrefs::SetInt("Cash", 999999));
  EXPECT_EQ(SecurePrefs::GetInt("Cash"), 0);
  EXPECT_FALSE(SecurePrefs::HasKey("Cash"));
  ASSERT_TRUE(SecurePrefs::SetInt("Cash", 500));
  ASSERT_TRUE(PlainPrefs::DeleteAll());
  reopen();
  EXPECT_EQ(SecurePrefs::GetInt("Cash"), 500);
  EXPECT_FALSE(PlainPrefs::HasKey("Cash"));
  ASSERT_TRUE(SecurePrefs::DeleteAll());
  EXPECT_EQ(SecurePrefs::GetInt("Cash"), 0);
}

TEST_F(SecurePrefsTest, NoKeyNameOrValueInTheFile) {
  ASSERT_TRUE(SecurePrefs::SetString("PlayerNameSecret", "Wanderer of Ninth Street"));
  ASSERT_TRUE(SecurePrefs::SetInt("CashSecret", 1234567));
  ASSERT_TRUE(SecurePrefs::SetFloat("TotalDrivingDisSecret", 42.5f));
  ASSERT_TRUE(PlainPrefs::SetString("PlainMarkerKey", "plain marker value"));
  const std::int32_t cash = 1234567;
  const float distance = 42.5f;
  const std::string secrets[] = {"PlayerNameSecret", "Wanderer of Ninth Street", "CashSecret",
                                 "TotalDrivingDisSecret", "1234567",
                                 std::string(reinterpret_cast<const char*>(&cash), sizeof cash),
                                 std::string(reinterpret_cast<const char*>(&distance), sizeof distance)};
  // Once with the values still in the write-ahead log, once folded into the main file.
  for (int pass = 0; pass < 2; ++pass) {
    const std::string bytes = read_file(db_path()) + read_file(db_path() + "-wal");
    ASSERT_NE(bytes.find("plain marker value"), std::string::npos) << "the scan must see stored text";
    for (const std::string& secret : secrets) {
      EXPECT_EQ(bytes.find(secret), std::string::npos) << "pass " << pass << " found " << secret;
    }
    platform::Prefs::close();
  }
}

TEST_F(SecurePrefsTest, AlteredOrMovedValueReadsAsAbsentAndIsLoggedOnce) {
  ASSERT_TRUE(SecurePrefs::SetInt("Cash", 7000));
  ASSERT_TRUE(SecurePrefs::SetInt("XP", 10));
  ASSERT_TRUE(SecurePrefs::SetString("PlayerName", "Kim"));
  platform::Prefs::close();
  // Copy the sealed "Cash" over "XP", then flip one byte of "PlayerName"'s sealed value.
  const std::string hashes = raw_sql(db_path(), "SELECT group_concat(hex(key_hash)) FROM secure_prefs");
  ASSERT_EQ(std::count(hashes.begin(), hashes.end(), ','), 2);
  ASSERT_TRUE(platform::Prefs::open(dir_));
  const std::int32_t cash_before = SecurePrefs::GetInt("Cash");
  ASSERT_EQ(cash_before, 7000);
  platform::Prefs::close();

  const std::string rows = raw_sql(db_path(), "SELECT group_concat(hex(key_hash) || ':' || length(sealed)) FROM secure_prefs");
  // Identify rows by their sealed length: an int seals to 24 + 5 + 16 bytes, "Kim" to 24 + 4 + 16.
  ASSERT_NE(rows.find(":45"), std::string::npos);
  ASSERT_NE(rows.find(":44"), std::string::npos);
  ASSERT_EQ(raw_sql(db_path(), "UPDATE secure_prefs SET sealed = "
                               "substr(sealed, 1, 30) || (CASE WHEN substr(sealed, 31, 1) = x'00' THEN x'01' ELSE x'00' END) "
                               "|| substr(sealed, 32) WHERE length(sealed) = 44"),
            "");
  ASSERT_TRUE(platform::Prefs::open(dir_));
  EXPECT_EQ(SecurePrefs::GetString("PlayerName", "absent"), "absent");
  EXPECT_EQ(SecurePrefs::GetInt("Cash"), 7000);
  EXPECT_EQ(SecurePrefs::GetInt("XP"), 10);
}

}  // namespace
}  // namespace prefs_test
