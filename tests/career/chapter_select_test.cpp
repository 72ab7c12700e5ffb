// The chapter screen: choosing a chapter writes its goals, the pagers page through the chapters
// and the career, the fuel units pay for a start, and the car picker leads to the start panel.
#include "career/chapter_select.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "career/benzin.hpp"
#include "career/car_check.hpp"
#include "career/ch_chance.hpp"
#include "career/chapter_lock.hpp"
#include "career/chaptter_chance.hpp"
#include "foundation/saved_keys.hpp"
#include "foundation/secure_store.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "support/test_engine.hpp"

namespace career_test {
namespace {

namespace keys = foundation::keys;
using platform::GameObject;
using platform::PlainPrefs;
using platform::SecurePrefs;
using ObjectRef = platform::Ref<GameObject>;

// The pointers are null until build() runs. Saved keys that the screen should find at start have
// to be written before that call, since it also runs the first frame.
class ChapterScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::set_stderr_enabled(false);
    ASSERT_TRUE(platform::Prefs::open(dir.path()));
    ASSERT_TRUE(foundation::SecureStore::Init());
  }
  void TearDown() override {
    platform::Prefs::close();
    platform::Log::set_stderr_enabled(true);
  }

  // Hidden unless asked otherwise, so a panel found showing later was opened by the code under
  // test.
  GameObject& object(const std::string& name, bool active = false) {
    GameObject& o = engine.create_object(name);
    o.set_active(active);
    return o;
  }

  // The screen with two chapters of every kind, `pages` chapter pages and `markers` career
  // markers.
  void build(int pages = 3, int markers = 4) {
    engine.begin_build();
    select = &engine.create_object("ChapterSelect").add_component<career::ChapterSelect>();
    // Where a record has two numbers, the customer goal comes first and the kind's own limit
    // second: {3, 300} is three customers in 300 seconds. There are two chapters of each kind but
    // three pages by default, so page index 2 has nothing to choose.
    select->Standart = {{3}, {4}};
    select->TimeTrail = {{2, 240.5f}, {3, 300}};
    select->RedLight = {{3, 2}, {4, 1}};
    select->Crash = {{3, 2}, {5, 1}};
    select->Xp = {{900}, {1800}};
    select->Cash = {{200}, {400}};
    select->Challance = {{0}, {0}};
    // The pager and the fuel component share this one panel, so what one of them closes the other
    // can open again.
    chapterPanel = &object("ChapterPanel", true);
    pager = &engine.create_object("ChaptterChance").add_component<career::ChaptterChance>();
    pager->ChappterPanel = chapterPanel;
    // Pages and markers all start visible; finding a single one afterwards shows that the others
    // were hidden.
    for (int i = 0; i < pages; ++i) pager->objects.emplace_back(&object("Page" + std::to_string(i), true));
    marker = &engine.create_object("ChChance").add_component<career::ChChance>();
    for (int i = 0; i < markers; ++i) marker->objects.emplace_back(&object("Marker" + std::to_string(i), true));
    fuel = &engine.create_object("Benzin").add_component<career::Benzin>();
    fuel->CarSelect = &object("CarSelect");
    fuel->ChapterPanel = chapterPanel;
    fuel->StartPanel = &object("StartPanel");
    fuel->NotFuel = &object("NotFuel");
    fuel->PulYoxdu = &object("PulYoxdu");
    fuel->GasPanel = &object("GasPanel");
    fuel->BenInt = &object("BenInt", true).add_component<platform::Text>();
    fuel->BenTop = &object("BenTop", true).add_component<platform::Text>();
    picker = &engine.create_object("CarCheck").add_component<career::CarCheck>();
    for (int n = 0; n < career::CarCheck::kCars; ++n) picker->CarPack.emplace_back(&object("Car" + std::to_string(n)));
    engine.end_build();
    // One frame lets the components act on the stored keys before a test looks at pages, texts or
    // panels.
    engine.run_frame(1.0f / 60.0f);
  }

  static bool shown(const ObjectRef& o) { return o && o->active_self(); }
  // Gives -1 when no page shows. With several showing it records a failure and goes on, returning
  // the last one.
  int shown_page(const std::vector<ObjectRef>& pages) const {
    int found = -1;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      if (shown(pages[i])) {
        EXPECT_EQ(found, -1) << "one page at a time";
        found = static_cast<int>(i);
      }
    }
    return found;
  }

  testing_support::TempDir dir;
  platform::Engine engine;
  career::ChapterSelect* select = nullptr;
  GameObject* chapterPanel = nullptr;
  career::ChaptterChance* pager = nullptr;
  career::ChChance* marker = nullptr;
  career::Benzin* fuel = nullptr;
  career::CarCheck* picker = nullptr;
};

// --- Choosing a chapter ---------------------------------------------------------------------------

struct Choice {
  // Passed to ChapterSel and also used as the end of the test's name, so it has to stay letters
  // and digits.
  const char* kind;
  int chapter;
  // The key that must read 1 after the choice. The race has no key of the RcTipe family here and
  // uses ChalSelect.
  const char* flagKey;
  std::vector<std::pair<const char*, float>> goals;  // key and value written
};
// GoogleTest finds this by argument type and prints the kind in place of the struct's raw bytes.
void PrintTo(const Choice& c, std::ostream* os) { *os << c.kind; }

class ChoosingAChapter : public ChapterScreen, public ::testing::WithParamInterface<Choice> {};

TEST_P(ChoosingAChapter, WritesTheShownPagesGoalsTheKindAndItsFlagThenOpensTheCarPicker) {
  const Choice& row = GetParam();
  build();
  pager->NextEnable();  // page 1: the second chapter of each kind
  // A marker value: a kind with a customer goal must replace it, for example with 4 for Standart,
  // while the others must leave 77 in place.
  PlainPrefs::SetInt(keys::StandartCheckInt, 77);
  select->ChapterSel(row.kind);
  for (const auto& [key, value] : row.goals) {
    // This goal is stored as a float in spite of the key's name, so it has to be read with
    // GetFloat; the rest are ints. Comparing through std::string compares the characters and not
    // the pointers.
    if (std::string(key) == keys::TimeTrailCheckInt) {
      EXPECT_FLOAT_EQ(PlainPrefs::GetFloat(key), value) << key;
    } else {
      EXPECT_EQ(PlainPrefs::GetInt(key), static_cast<int>(value)) << key;
    }
  }
  EXPECT_EQ(PlainPrefs::GetInt(keys::Chapter), row.chapter);
  EXPECT_EQ(PlainPrefs::GetInt(row.flagKey), 1);
  EXPECT_TRUE(shown(fuel->CarSelect));
  EXPECT_FALSE(shown(chapterPanel));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ChoosingAChapter,
    ::testing::Values(
        Choice{"Standart", 1, keys::RcTipeStandart, {{keys::StandartCheckInt, 4}}},
        Choice{"TimeTrail", 2, keys::RcTipeTimeTrail, {{keys::StandartCheckInt, 3}, {keys::TimeTrailCheckInt, 300}}},
        Choice{"RedLight", 3, keys::RcTipeRedLight, {{keys::StandartCheckInt, 4}, {keys::RedLightCheckInt, 1}}},
        Choice{"Crash", 4, keys::RcTipeCrash, {{keys::StandartCheckInt, 5}, {keys::CrashCheckInt, 1}}},
        // Experience and cash leave the customer goal as it was.
        Choice{"Xp", 5, keys::RcTipeXp, {{keys::XpCheckInt, 1800}, {keys::StandartCheckInt, 77}}},
        Choice{"Cash", 6, keys::RcTipeCash, {{keys::CashCheckInt, 400}, {keys::StandartCheckInt, 77}}},
        Choice{"Challance", 7, keys::ChalSelect, {{keys::StandartCheckInt, 77}}}),
    [](const auto& row) { return std::string(row.param.kind); });

TEST_F(ChapterScreen, AChoiceItCannotMakeWritesNothing) {
  // Stands for a race chosen on an earlier visit; building the screen has to reset it.
  PlainPrefs::SetInt(keys::ChalSelect, 1);
  build();
  EXPECT_EQ(PlainPrefs::GetInt(keys::ChalSelect), 0) << "the screen starts with no race chosen";
  // A known kind number, so that a refused choice which still wrote something would show.
  PlainPrefs::SetInt(keys::Chapter, 3);
  // Names have to match exactly: a small first letter, a trailing space and an empty name are
  // refused alike.
  for (const char* name : {"standart", "Standart ", "", "Race"}) select->ChapterSel(name);
  // Index 2 is one past the last chapter, as the valid indices are 0 and 1. The name \"Crash\" is
  // good, so here it is the index alone that stops the choice, and it must do so before the first
  // write.
  select->Chapter_IdChange(2);  // past the two chapters of each kind
  select->ChapterSel("Crash");
  EXPECT_EQ(PlainPrefs::GetInt(keys::Chapter), 3);
  EXPECT_FALSE(PlainPrefs::HasKey(keys::CrashCheckInt));
  EXPECT_FALSE(PlainPrefs::HasKey(keys::RcTipeCrash));
  EXPECT_FALSE(shown(fuel->CarSelect));
  // Unlike an unknown name, this one is acted on: it sets the stored kind to 0, which stands for
  // no tracked chapter, yet opens no car picker.
  select->ChapterSel("StandartChallance");
  EXPECT_EQ(PlainPrefs::GetInt(keys::Chapter), 0);
  EXPECT_FALSE(shown(fuel->CarSelect));
}

// --- The pagers ---------------------------------------------------------------------------------

TEST_F(ChapterScreen, TheChapterPagerWrapsBothWaysAndTheChoiceFollowsThePage) {
  // With three pages, 2 is the last one, so the next step forward wraps to 0 and the step back
  // from 0 wraps to 2. The shown page, Chapter_Id and the stored key have to agree after each
  // step; if they drifted apart, the player would get the goals of a page other than the one on
  // screen.
  PlainPrefs::SetInt(keys::ChChance, 2);
  build(3);
  EXPECT_EQ(shown_page(pager->objects), 2) << "the stored page at start";
  EXPECT_EQ(select->Chapter_Id, 2);
  pager->NextEnable();
  EXPECT_EQ(shown_page(pager->objects), 0);
  EXPECT_EQ(select->Chapter_Id, 0);
  EXPECT_EQ(PlainPrefs::GetInt(keys::ChChance), 0);
  pager->BackEnable();
  EXPECT_EQ(shown_page(pager->objects), 2);
  EXPECT_EQ(select->Chapter_Id, 2);
  EXPECT_EQ(PlainPrefs::GetInt(keys::ChChance), 2);

  pager->ButtonEvents("ChappterFalse");
  EXPECT_FALSE(shown(chapterPanel));
  pager->ButtonEvents("ChappterEnable");
  EXPECT_TRUE(shown(chapterPanel));
  // The small first letter makes this an unknown event, so the panel opened just before stays
  // open.
  pager->ButtonEvents("chappterFalse");
  EXPECT_TRUE(shown(chapterPanel));
}

TEST_F(ChapterScreen, AStoredIndexPastThePagesShowsAndStoresTheFirst) {
  // ChChance and ChChanc differ by one letter but are separate keys: the first holds the chapter
  // page, the second the career position. The value 4 tests the edge, since four markers have
  // indices 0 to 3. Falling back to 0 is also written to the store, so the bad index does not
  // return on the next visit.
  PlainPrefs::SetInt(keys::ChChance, 7);
  PlainPrefs::SetInt(keys::ChChanc, 4);
  build(3, 4);
  EXPECT_EQ(shown_page(pager->objects), 0);
  EXPECT_EQ(PlainPrefs::GetInt(keys::ChChance), 0);
  EXPECT_EQ(shown_page(marker->objects), 0);
  EXPECT_EQ(PlainPrefs::GetInt(keys::ChChanc), 0);
}

TEST_F(ChapterScreen, TheCareerMarkerShowsTheChapterReached) {
  PlainPrefs::SetInt(keys::ChChanc, 3);
  build(3, 4);
  EXPECT_EQ(shown_page(marker->objects), 3);
  marker->NextEnable();
  EXPECT_EQ(shown_page(marker->objects), 0);
  marker->BackEnable();
  EXPECT_EQ(shown_page(marker->objects), 3);
  // Jumps straight to an index and stores it, where the other two calls move by one and wrap.
  marker->Sayi(1);
  EXPECT_EQ(shown_page(marker->objects), 1);
  EXPECT_EQ(PlainPrefs::GetInt(keys::ChChanc), 1);
}

// --- Fuel units -----------------------------------------------------------------------------------

TEST_F(ChapterScreen, AFirstVisitGivesTenUnitsAndEachStartTakesOneDownToARefusal) {
  // Nothing is stored yet, so the screen grants the ten units and sets BenOne to record that the
  // gift was made.
  build();
  EXPECT_EQ(SecurePrefs::GetInt(keys::Benzin), 10);
  EXPECT_EQ(SecurePrefs::GetInt(keys::BenOne), 1);
  EXPECT_EQ(fuel->BenInt->text, "10");
  EXPECT_EQ(fuel->BenTop->text, "10");
  // Written straight to the store, so the calls below must work from the stored number and not
  // from the ten granted earlier.
  SecurePrefs::SetInt(keys::Benzin, 1);
  // Opening the panel takes no unit: the one unit is still there for Enter() to spend.
  fuel->StartPanelOpen();
  EXPECT_TRUE(shown(fuel->StartPanel));
  EXPECT_TRUE(fuel->Enter());
  EXPECT_EQ(SecurePrefs::GetInt(keys::Benzin), 0);
  EXPECT_EQ(fuel->BenInt->text, "0");

  EXPECT_FALSE(fuel->Enter()) << "no start with no units";
  EXPECT_EQ(SecurePrefs::GetInt(keys::Benzin), 0) << "never below 0";
  EXPECT_TRUE(shown(fuel->NotFuel));
  // Puts the panels back as they were before a start, so the refusal checked next can only come
  // from StartPanelOpen().
  fuel->NotFuel->set_active(false);
  fuel->StartPanel->set_active(false);
  fuel->CarSelect->set_active(true);
  fuel->StartPanelOpen();
  EXPECT_TRUE(shown(fuel->NotFuel));
  EXPECT_FALSE(shown(fuel->StartPanel));
  EXPECT_TRUE(shown(fuel->CarSelect));
}

TEST_F(ChapterScreen, ARefillCostsFiveThousandOnlyWhenUnitsAreMissing) {
  struct Row {
    int units;
    int cash;
    int unitsAfter;
    int cashAfter;
    bool notEnough;
  };
  // A refill brings the tank to 10 and does not add ten: 3 units and 12000 cash become 10 units
  // and 7000. With 5000 the price is just met, with 4999 it is one short and the not-enough panel
  // shows. A full tank costs nothing and shows no panel.
  const Row rows[] = {
      {0, 5000, 10, 0, false}, {3, 12000, 10, 7000, false}, {0, 4999, 0, 4999, true}, {10, 9000, 10, 9000, false}};
  for (const Row& row : rows) {
    // Marks the first-visit gift as made; otherwise build() would grant ten units over the row's
    // own number.
    SecurePrefs::SetInt(keys::BenOne, 1);
    SecurePrefs::SetInt(keys::Benzin, row.units);
    SecurePrefs::SetInt(keys::Cash, row.cash);
    build();
    fuel->OpenBuyPanel();
    EXPECT_TRUE(shown(fuel->GasPanel));
    fuel->BuyFuel();
    EXPECT_EQ(SecurePrefs::GetInt(keys::Benzin), row.unitsAfter) << row.units << " units, " << row.cash;
    EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), row.cashAfter) << row.units << " units, " << row.cash;
    EXPECT_EQ(shown(fuel->PulYoxdu), row.notEnough);
    EXPECT_EQ(fuel->BenInt->text, std::to_string(row.unitsAfter));
  }
}

// --- The car picker -------------------------------------------------------------------------------

TEST_F(ChapterScreen, TheCarPickerShowsOwnedCarsAndTakesOnlyTheirNumbers) {
  // Ownership is one key per car, and a car without its key counts as not owned. Expected below
  // are cars 0 and 4 out of nine.
  SecurePrefs::SetInt(keys::PurchasedCar(0), 1);
  SecurePrefs::SetInt(keys::PurchasedCar(4), 1);
  build();
  std::vector<bool> showing;
  for (const ObjectRef& car : picker->CarPack) showing.push_back(shown(car));
  EXPECT_EQ(showing, (std::vector<bool>{true, false, false, false, true, false, false, false, false}));
  select->ChapterSel("Standart");
  EXPECT_TRUE(shown(fuel->CarSelect));
  // Nine cars have the numbers 0 to 8, so \"9\" is one past the end. \"04\" is refused although
  // car 4 is owned, so the text must be the number's exact form and not merely something that
  // parses to it. A refusal leaves both the stored car and the panels alone.
  for (const char* wrong : {"9", "-1", "04", "", "a"}) picker->CarsEL(wrong);
  EXPECT_FALSE(SecurePrefs::HasKey(keys::SelectedCar));
  EXPECT_FALSE(shown(fuel->StartPanel));
  picker->CarsEL("4");
  EXPECT_EQ(SecurePrefs::GetInt(keys::SelectedCar), 4);
  EXPECT_TRUE(shown(fuel->StartPanel));
  EXPECT_FALSE(shown(fuel->CarSelect));
  // The way back retraces the way in: start panel to car picker, then car picker to chapter panel.
  fuel->StartPanelClose();
  EXPECT_TRUE(shown(fuel->CarSelect));
  fuel->GarageClose();
  EXPECT_FALSE(shown(fuel->CarSelect));
  EXPECT_TRUE(shown(chapterPanel));
}

// --- The career one chapter at a time ------------------------------------------------------------

TEST_F(ChapterScreen, OnlyTheChapterReachedCanBeChosen) {
  PlainPrefs::SetInt(keys::ChChanc, 8);
  build(3, 22);  // a marker for each of 21 chapters and one for the career done
  // Opens a second build on the running scene, which adds the cards beside the screen that is
  // already there.
  engine.begin_build();
  std::vector<career::ChapterLock*> cards;
  // One card below the reached index 8, one on it and one above, which gives the three states a
  // card can have.
  for (int index : {7, 8, 9}) {
    GameObject& card = object("Card" + std::to_string(index), true);
    auto& lock = card.add_component<career::ChapterLock>();
    lock.CareerIndex = index;
    lock.Play = &card.add_component<platform::Button>();
    lock.Done = &object("Done" + std::to_string(index));
    lock.Locked = &object("Locked" + std::to_string(index));
    cards.push_back(&lock);
  }
  engine.end_build();
  engine.run_frame(1.0f / 60.0f);
  struct State {
    bool playable, done, locked;
  };
  // In the order of the cards 7, 8 and 9. One field is true in each row: a chapter is done,
  // playable or locked, and a done one cannot be played again.
  const State want[] = {{false, true, false}, {true, false, false}, {false, false, true}};
  for (std::size_t i = 0; i < cards.size(); ++i) {
    EXPECT_EQ(cards[i]->Play->interactable, want[i].playable) << cards[i]->CareerIndex;
    EXPECT_EQ(shown(cards[i]->Done), want[i].done) << cards[i]->CareerIndex;
    EXPECT_EQ(shown(cards[i]->Locked), want[i].locked) << cards[i]->CareerIndex;
  }
  // A won chapter moves the career on: the next card opens.
  PlainPrefs::SetInt(keys::ChChanc, 9);
  // The cards follow the stored index while the screen is up; a frame is enough and no rebuild is
  // needed.
  engine.run_frame(1.0f / 60.0f);
  EXPECT_FALSE(cards[1]->Play->interactable);
  EXPECT_TRUE(cards[2]->Play->interactable);
}

}  // namespace
}  // namespace career_test
