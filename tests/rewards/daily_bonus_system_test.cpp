// The seven-day bonus against the local clock: what each gap since the last claim pays, what it
// stores and ticks, and that one run of the application pays at most once.
#include "rewards/daily_bonus_system.hpp"

#include "foundation/saved_keys.hpp"
#include "rewards_fixture.hpp"

namespace rewards_test {
namespace {

namespace keys = foundation::keys;
using platform::SecurePrefs;
using rewards::DailyBonusSystem;

// In seconds, because advance_clock() takes seconds while the rows count hours. 48 + 1 / kHour
// hours thus comes to 172801 seconds, one past the two-day limit.
constexpr double kHour = 3600;

// Builds one bonus component wired to its popup, seven price labels and seven ticks. Each object
// has a fixed name, through which the tests read the scene back after enter().
class DailyBonusTest : public RewardsTest {
 protected:
  void SetUp() override {
    RewardsTest::SetUp();
    // The flag is static, so it outlives the engine and its scenes. Left set by an earlier paying
    // test, it would keep the bonus from paying in this one.
    DailyBonusSystem::isShowed = false;
    build = [] {
      auto& bonus = platform::create_object("DailyBonus").add_component<DailyBonusSystem>();
      bonus.DailyBonusObject = &platform::create_object("DailyBonusObject");
      // Pointers to the component's own references, so that the loop below can fill the numbered
      // members by index. The order matters: entry d belongs to day d + 1.
      platform::Ref<platform::Text>* labels[] = {&bonus.Day1_Price, &bonus.Day2_Price, &bonus.Day3_Price,
                                                 &bonus.Day4_Price, &bonus.Day5_Price, &bonus.Day6_Price,
                                                 &bonus.Day7_Price};
      platform::Ref<platform::GameObject>* ticks[] = {&bonus.Day1_Tick, &bonus.Day2_Tick, &bonus.Day3_Tick,
                                                      &bonus.Day4_Tick, &bonus.Day5_Tick, &bonus.Day6_Tick,
                                                      &bonus.Day7_Tick};
      for (int d = 0; d < 7; ++d) {
        *labels[d] = &label("Day" + std::to_string(d + 1) + "_Price");
        *ticks[d] = &platform::create_object("Day" + std::to_string(d + 1) + "_Tick");
      }
    };
  }
  // The days whose tick shows, as "1234".
  std::string ticks() {
    // Days are tried in rising order, so a gap in the ticks would show as a missing digit: days 1
    // and 3 alone would give "13".
    std::string shown;
    for (int d = 1; d <= 7; ++d) {
      if (active("Day" + std::to_string(d) + "_Tick")) shown += std::to_string(d);
    }
    return shown;
  }
  static std::string stored_date() { return SecurePrefs::GetString(keys::dailyDate); }
};

// One gap and its outcome. A paid day is worth 100 + 100 * day in cash, so day 3 pays 400 and day
// 7 pays 800.
struct GapRow {
  const char* why;
  const char* stored_date;  // "" for none
  int stored_day;
  // A negative value puts the clock before the stored claim: -5 turns 18:07:42 into 13:07:42 of
  // the same day.
  double hours_since;  // from the stored date to the clock at the menu's start
  int paid;            // 0: nothing paid, nothing stored, no popup
  int day;
  const char* ticks;
};

TEST_F(DailyBonusTest, EachGapSinceTheLastClaimPaysItsDay) {
  // The window for the next day runs from 24 to 48 hours, both ends included. A shorter gap pays
  // nothing and leaves the store alone; a longer one starts again at day 1. So does a date that
  // cannot be read, or a stored day outside 1 to 6.
  const GapRow rows[] = {
      {"first start ever", "", 0, 0, 200, 1, "1"},
      {"23 h 59 min after day 2", "05.03.2024 18.07.42", 2, 23 + 59.0 / 60, 0, 0, ""},
      {"24 h exactly after day 2", "05.03.2024 18.07.42", 2, 24, 400, 3, "123"},
      {"48 h exactly after day 3", "05.03.2024 18.07.42", 3, 48, 500, 4, "1234"},
      {"48 h and a second after day 3", "05.03.2024 18.07.42", 3, 48 + 1 / kHour, 200, 1, "1"},
      {"the claim after day 7", "05.03.2024 18.07.42", 7, 30, 200, 1, "1"},
      {"day 6 leads to day 7", "05.03.2024 18.07.42", 6, 25, 800, 7, "1234567"},
      {"the clock set back before the claim", "05.03.2024 18.07.42", 3, -5, 0, 0, ""},
      {"a date that does not read", "yesterday at noon", 3, 0, 200, 1, "1"},
      {"a date in another format", "2024-03-05 18:07:42", 3, 0, 200, 1, "1"},
      {"one character is no claim", "x", 3, 0, 200, 1, "1"},
      {"a stored day above the row", "05.03.2024 18.07.42", 9, 30, 200, 1, "1"},
      {"a stored day of 0", "05.03.2024 18.07.42", 0, 30, 200, 1, "1"},
      {"a negative stored day", "05.03.2024 18.07.42", -3, 30, 200, 1, "1"},
  };
  for (const GapRow& r : rows) {
    SCOPED_TRACE(r.why);
    // The rows share one engine and one pair of stores, so cash, date and day from the row before
    // must go, and the once-per-run flag with them.
    wipe_stores();
    DailyBonusSystem::isShowed = false;
    // kStart is the same moment as the readable date in the rows, 05.03.2024 18.07.42, so
    // advancing by hours_since gives exactly the gap since the claim.
    platform::Clock::set(platform::to_ticks(kStart));
    SecurePrefs::SetInt(keys::Cash, 1000);
    // With an empty date neither key is written, which is the state of a first start.
    if (*r.stored_date) {
      SecurePrefs::SetString(keys::dailyDate, r.stored_date);
      SecurePrefs::SetInt(keys::dailyDateDayIndex, r.stored_day);
    }
    advance_clock(r.hours_since * kHour);
    // Formatted with the system's own format, so a paid row can compare the stored date as text.
    const std::string now = platform::format_local_time(platform::Clock::now(), DailyBonusSystem::kDateFormat);
    enter();
    EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 1000 + r.paid);
    EXPECT_EQ(ticks(), r.ticks);
    EXPECT_EQ(DailyBonusSystem::isShowed, r.paid > 0);
    if (r.paid) {
      EXPECT_TRUE(active("DailyBonusObject"));
      EXPECT_EQ(SecurePrefs::GetInt(keys::dailyDateDayIndex), r.day);
      EXPECT_EQ(stored_date(), now);
    } else {
      // An unpaid entry must keep the old date and day; a rewritten date would push the next claim
      // back by another day.
      EXPECT_FALSE(active("DailyBonusObject"));
      EXPECT_EQ(stored_date(), r.stored_date);
      EXPECT_EQ(SecurePrefs::GetInt(keys::dailyDateDayIndex), r.stored_day);
    }
  }
}

TEST_F(DailyBonusTest, TheLabelsShowEachDaysAmountAndTheButtonsShowAndHideThePopup) {
  enter();
  const char* amounts[] = {"$200", "$300", "$400", "$500", "$600", "$700", "$800"};
  for (int d = 1; d <= 7; ++d) EXPECT_EQ(text("Day" + std::to_string(d) + "_Price"), amounts[d - 1]);
  auto& bonus = get<DailyBonusSystem>("DailyBonus");
  bonus.OkButton();
  EXPECT_FALSE(active("DailyBonusObject"));
  bonus.DailyEnable();
  EXPECT_TRUE(active("DailyBonusObject"));
  // A day past the seventh falls back to the first tick alone, and the following call shows that
  // the ticks are set anew each time.
  bonus.SetActiveTicks(8);
  EXPECT_EQ(ticks(), "1");
  bonus.SetActiveTicks(5);
  EXPECT_EQ(ticks(), "12345");
  const int cash = SecurePrefs::GetInt(keys::Cash);
  // Days just outside 1 to 7 add no cash. Day 4 then adds 500, as its label says.
  bonus.AddCash(0);
  bonus.AddCash(8);
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), cash);
  bonus.AddCash(4);
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), cash + 500);
}

TEST_F(DailyBonusTest, OneRunPaysAtMostOnceAndAnEarlyVisitLeavesTheCheckForTheNext) {
  enter();
  ASSERT_EQ(SecurePrefs::GetInt(keys::Cash), 200);
  // Thirty hours lies inside the paying window, so only the flag set by the first entry can hold
  // back day 2 here.
  advance_clock(30 * kHour);
  enter();
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 200) << "a second menu entry in the same run";
  EXPECT_FALSE(active("DailyBonusObject"));
  // The second entry built a new component, and its day stays at -1 because no check took place.
  EXPECT_EQ(get<DailyBonusSystem>("DailyBonus").CurDay, -1);

  // The next run: too early first, then the next entry of that run pays day 2.
  DailyBonusSystem::isShowed = false;
  // Back to the moment of the first claim, so that the gaps below count from it: 23 hours is too
  // early, and one more hour makes exactly 24.
  platform::Clock::set(platform::to_ticks(kStart));
  advance_clock(23 * kHour);
  enter();
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 200);
  advance_clock(kHour);
  enter();
  // The early visit left the flag unset, so this entry may still pay: 200 from day 1 and 300 from
  // day 2.
  EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), 500);
  EXPECT_EQ(SecurePrefs::GetInt(keys::dailyDateDayIndex), 2);
}

}  // namespace
}  // namespace rewards_test
