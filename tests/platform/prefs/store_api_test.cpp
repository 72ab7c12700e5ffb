// Behaviour shared by both stores, run once against each.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/pref_value.hpp"
#include "prefs_fixture.hpp"

namespace prefs_test {
namespace {

using platform::PlainPrefs;
using platform::PrefValue;
using platform::SecurePrefs;

// Table of function pointers with one signature per operation, so that each test body is written
// once and runs against either store. A call through a function pointer gets no default arguments,
// so each read here passes its default explicitly.
struct Store {
  const char* name;
  std::int32_t (*get_int)(const std::string&, std::int32_t);
  float (*get_float)(const std::string&, float);
  std::string (*get_string)(const std::string&, const std::string&);
  bool (*set_int)(const std::string&, std::int32_t);
  bool (*set_float)(const std::string&, float);
  bool (*set_string)(const std::string&, const std::string&);
  bool (*has_key)(const std::string&);
  bool (*delete_key)(const std::string&);
  bool (*delete_all)();
  bool (*save)();
};

// Entries are matched to the fields of Store by position. has_key and delete_key share a
// signature, as do delete_all and save, so swapping such a pair still compiles and makes the tests
// call the wrong function.
const Store plain{"Plain",
                  &PlainPrefs::GetInt,
                  &PlainPrefs::GetFloat,
                  &PlainPrefs::GetString,
                  &PlainPrefs::SetInt,
                  &PlainPrefs::SetFloat,
                  &PlainPrefs::SetString,
                  &PlainPrefs::HasKey,
                  &PlainPrefs::DeleteKey,
                  &PlainPrefs::DeleteAll,
                  &PlainPrefs::Save};
const Store secure{"Secure",
                   &SecurePrefs::GetInt,
                   &SecurePrefs::GetFloat,
                   &SecurePrefs::GetString,
                   &SecurePrefs::SetInt,
                   &SecurePrefs::SetFloat,
                   &SecurePrefs::SetString,
                   &SecurePrefs::HasKey,
                   &SecurePrefs::DeleteKey,
                   &SecurePrefs::DeleteAll,
                   &SecurePrefs::Save};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Store.
// Without it a failing case prints the raw bytes of the struct instead of the name.
void PrintTo(const Store& store, std::ostream* out) { *out << store.name; }

class StoreTest : public PrefsFixture, public ::testing::WithParamInterface<Store> {
 protected:
  const Store& store() const { return GetParam(); }

  // Picks the setter from the alternative the value holds. Whatever is neither an int nor a float
  // must be a string, since std::get throws for another alternative.
  bool set(const std::string& key, const PrefValue& value) const {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return store().set_int(key, *number);
    if (const auto* real = std::get_if<float>(&value)) return store().set_float(key, *real);
    return store().set_string(key, std::get<std::string>(value));
  }

  // Reads the key with the type of `like`, with a default that no stored case uses.
  PrefValue get_like(const std::string& key, const PrefValue& like) const {
    // The type of like alone picks the getter; its value is not used. -77, -77.5 and "fallback" do
    // not occur in stored_cases, so a lost or mistyped key cannot pass as a correct read.
    if (std::holds_alternative<std::int32_t>(like)) return store().get_int(key, -77);
    if (std::holds_alternative<float>(like)) return store().get_float(key, -77.5f);
    return store().get_string(key, "fallback");
  }
};

bool same(const PrefValue& a, const PrefValue& b) {
  const auto* fa = std::get_if<float>(&a);
  const auto* fb = std::get_if<float>(&b);
  // Only a is tested for NaN here. If b alone is NaN, the next line compares the two numbers and
  // gives false.
  if (fa && fb && std::isnan(*fa)) return std::isnan(*fb);
  if (fa && fb) return std::signbit(*fa) == std::signbit(*fb) && *fa == *fb;
  // Ints and strings compare by value, and two different alternatives are unequal, so int 0 does
  // not match float 0.0f.
  return a == b;
}

// The index of a case is also its key, from key0 to key15. The cases are the limits of int, the
// special floats and awkward strings: empty, two three-byte UTF-8 characters, and one of 70000
// bytes. The length 10 given with "nul\0inside" keeps the bytes after the zero; without it the
// string would end at "nul".
const PrefValue stored_cases[] = {
    std::int32_t{0},
    std::int32_t{-1},
    std::numeric_limits<std::int32_t>::min(),
    std::numeric_limits<std::int32_t>::max(),
    0.0f,
    -0.0f,
    1.2f,
    -1.0e-30f,
    FLT_MAX,
    std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::quiet_NaN(),
    std::string(),
    std::string("medium"),
    std::string("\xe7\x8e\xa9\xe5\xae\xb6"),
    std::string("nul\0inside", 10),
    std::string(70000, 'x'),
};

// All cases are written before the first is read, so a write that damages another key shows up
// too.
TEST_P(StoreTest, EveryTypeReadsBackBeforeAndAfterReopen) {
  for (std::size_t i = 0; i < std::size(stored_cases); ++i) {
    ASSERT_TRUE(set("key" + std::to_string(i), stored_cases[i])) << i;
  }
  // Pass 0 reads in the session that wrote the values; pass 1 reads after the reopen at the end of
  // pass 0, so it sees what was stored.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < std::size(stored_cases); ++i) {
      const std::string key = "key" + std::to_string(i);
      EXPECT_TRUE(same(get_like(key, stored_cases[i]), stored_cases[i])) << "case " << i << " pass " << pass;
      EXPECT_TRUE(store().has_key(key));
    }
    reopen();
  }
}

TEST_P(StoreTest, AbsentAndMistypedKeysReadAsDefault) {
  EXPECT_EQ(store().get_int("Missing", 0), 0);
  EXPECT_EQ(store().get_float("Missing", 0.0f), 0.0f);
  EXPECT_EQ(store().get_string("Missing", ""), "");
  // Another default comes back and the key is still absent, so the reads above did not store their
  // own defaults.
  EXPECT_EQ(store().get_int("Missing", 179), 179);
  EXPECT_FALSE(store().has_key("Missing"));

  // One key holds one value of one type. Reading the string "low" as a number gives the caller's
  // default, with no attempt to convert it.
  ASSERT_TRUE(store().set_string("Graphic", "low"));
  EXPECT_EQ(store().get_int("Graphic", 5), 5);
  EXPECT_EQ(store().get_float("Graphic", 2.5f), 2.5f);
  // Writing another type replaces both value and type: the string read now falls back, and 3.0f is
  // not turned into the int 3.
  ASSERT_TRUE(store().set_float("Graphic", 3.0f));
  EXPECT_EQ(store().get_string("Graphic", "none"), "none");
  EXPECT_EQ(store().get_int("Graphic", 0), 0);
  EXPECT_EQ(store().get_float("Graphic", 0.0f), 3.0f);
}

TEST_P(StoreTest, OverwriteDeleteAndDeleteAllLastAcrossReopen) {
  ASSERT_TRUE(store().set_int("Cash", 100));
  ASSERT_TRUE(store().set_int("Cash", 250));
  ASSERT_TRUE(store().set_int("XP", 9));
  ASSERT_TRUE(store().set_int("Benzin", 10));
  ASSERT_TRUE(store().delete_key("XP"));
  // Deleting a key that was never set counts as success.
  EXPECT_TRUE(store().delete_key("NeverSet"));
  EXPECT_TRUE(store().save());
  reopen();
  EXPECT_EQ(store().get_int("Cash", 0), 250);
  EXPECT_FALSE(store().has_key("XP"));
  EXPECT_EQ(store().get_int("Benzin", 0), 10);

  // Checked before and after a reopen: the first shows that the session forgets the keys, the
  // second that the removal was stored.
  ASSERT_TRUE(store().delete_all());
  EXPECT_FALSE(store().has_key("Cash"));
  reopen();
  EXPECT_FALSE(store().has_key("Cash"));
  EXPECT_FALSE(store().has_key("Benzin"));
}

TEST_P(StoreTest, UseAfterCloseGivesDefaultsAndLogsOnce) {
  ASSERT_TRUE(store().set_int("Cash", 40));
  platform::Prefs::close();
  // Capture starts after the close, so lines logged by closing are not counted.
  platform::Log::begin_capture();
  EXPECT_EQ(store().get_int("Cash", 0), 0);
  EXPECT_EQ(store().get_string("Name", "d"), "d");
  EXPECT_FALSE(store().set_int("Cash", 41));
  EXPECT_FALSE(store().has_key("Cash"));
  EXPECT_FALSE(store().delete_all());
  EXPECT_FALSE(store().save());
  // Six calls on the closed store give one log line in total, not one each.
  EXPECT_EQ(platform::Log::end_capture().size(), 1u);

  ASSERT_TRUE(platform::Prefs::open(dir_));
  // Reads 40, not 41: the write refused while closed was not kept for later.
  EXPECT_EQ(store().get_int("Cash", 0), 40);
}

// The lambda turns the store name into the test name suffix, such as
// BothStores/StoreTest.AbsentAndMistypedKeysReadAsDefault/Plain. GoogleTest needs these suffixes
// to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(BothStores, StoreTest, ::testing::Values(plain, secure),
                         [](const ::testing::TestParamInfo<Store>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace prefs_test
