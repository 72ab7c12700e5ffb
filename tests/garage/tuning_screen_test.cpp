// The tuning screen's navigation over a real store: the tab table, the small and large views, the
// hint arrow across scene starts, the tyre selectors' wrap both ways and shared choice, and the
// slider steps.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/saved_keys.hpp"
#include "garage/tires_selector.hpp"
#include "garage/tuning_select.hpp"
#include "garage/value_count.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "support/test_engine.hpp"

using namespace platform;
using garage::TuningSelect;
namespace keys = foundation::keys;
using testing_support::at;

namespace {

// The names pair with the fields array in SetUp by index, so both lists must keep the same order
// and length. The same strings name the scene objects and appear in the tab rows.
const char* const kPanels[] = {"Engine",      "Transmission",    "Suspensions", "Brakes",         "Tires",
                               "Body",        "SuspensionsMini", "CamberMini",  "SuspensionsBig", "CamberBig",
                               "TuningPanel", "GaragePanel",     "Banner"};

class TuningScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::set_stderr_enabled(false);
    Prefs::open(dir.path());
    engine = std::make_unique<Engine>();
    // The builder runs again on each load of the scene, so select, a and b point at the components
    // of the latest start. Anything taken from them before a second start() is stale.
    engine->register_scene("Garage", 0, [this](Scene&) {
      auto& made = create_object("TuningSelect").add_component<TuningSelect>();
      TuningSelect::ObjectRef* fields[] = {
          &made.Engine,      &made.Transmission,    &made.Suspensions, &made.Brakes,         &made.Tires,
          &made.Body,        &made.SuspensionsMini, &made.CamberMini,  &made.SuspensionsBig, &made.CamberBig,
          &made.TuningPanel, &made.GaragePanel,     &made.Banner};
      for (std::size_t i = 0; i < std::size(kPanels); ++i) *fields[i] = &create_object(kPanels[i]);
      made.arrow = &create_object("arrow");
      // The arrow is built hidden, so seeing it shown proves that the screen turned it on.
      at(made.arrow).set_active(false);
      select = &made;
      // A has three options and B four, so index 3 is valid for B and past the end of A.
      a = &options<garage::TiresA>("A", 3);
      b = &options<garage::TiresB>("B", 4);
    });
  }
  void TearDown() override {
    // The components go while the store is still open.
    engine.reset();
    Prefs::close();
    Log::set_stderr_enabled(true);
  }
  // Makes count objects named after the selector, A0, A1 and so on, and hands them over in order,
  // so the position in objects is the choice that gets stored.
  template <class T>
  T& options(const std::string& name, int count) {
    auto& t = create_object("Tires" + name).add_component<T>();
    for (int i = 0; i < count; ++i) t.objects.emplace_back(&create_object(name + std::to_string(i)));
    return t;
  }
  // Calling this again in one test reloads the scene over the same store, as if the player came
  // back to the garage.
  void start() {
    engine->load_scene("Garage");
    testing_support::run_frames(*engine, 2);
  }
  bool shown(const std::string& name) const { return engine->find(name)->active_self(); }
  template <class T>
  static std::vector<bool> showing(const T& t) {
    std::vector<bool> v;
    for (const auto& o : t.objects) v.push_back(at(o).active_self());
    return v;
  }

  testing_support::TempDir dir;
  std::unique_ptr<Engine> engine;
  TuningSelect* select = nullptr;
  garage::TiresA* a = nullptr;
  garage::TiresB* b = nullptr;
};

// A panel in neither set must keep the state it had before the event.
struct TabRow {
  const char* event;
  std::set<std::string> shown;
  std::set<std::string> hidden;
};

TEST_F(TuningScreenTest, EachEventShowsAndHidesItsPanelsAndLeavesTheRest) {
  // The last two rows are strings that are not events: a panel's name, and an event in the wrong
  // case. They must change nothing.
  const std::vector<TabRow> rows = {
      {"TuningEnable", {"TuningPanel"}, {"GaragePanel", "Banner"}},
      {"TuningFalse", {"GaragePanel"}, {"TuningPanel"}},
      {"EngineEnable", {"Engine"}, {"Transmission", "Suspensions", "Brakes", "Tires", "Body"}},
      {"TransmissionEnable", {"Transmission"}, {"Engine", "Suspensions", "Brakes", "Tires", "Body"}},
      {"BrakesEnable", {"Brakes"}, {"Engine", "Transmission", "Suspensions", "Tires", "Body"}},
      {"TiresEnable", {"Tires"}, {"Engine", "Transmission", "Suspensions", "Brakes", "Body"}},
      {"SuspensionsEnable",
       {"Suspensions", "SuspensionsMini", "CamberMini"},
       {"Engine", "Transmission", "Brakes", "Tires", "Body", "SuspensionsBig", "CamberBig"}},
      {"BodyEnable", {"Body"}, {"Engine", "Transmission", "Suspensions", "Brakes", "Tires"}},
      {"SusBigPanel", {"SuspensionsBig"}, {"SuspensionsMini", "CamberBig", "CamberMini"}},
      {"CamberBigPanel", {"CamberBig"}, {"CamberMini", "SuspensionsBig", "SuspensionsMini"}},
      {"Tires", {}, {}},
      {"tuningenable", {}, {}},
  };
  start();
  for (const TabRow& row : rows) {
    // From every panel shown, and from every panel hidden: the row's panels end as it says and
    // the others as they were.
    for (bool before : {true, false}) {
      // Both starting states are needed: a panel meant to be hidden would pass by luck if it began
      // hidden, and a panel left alone is only proved by keeping either state.
      for (const char* p : kPanels) engine->find(p)->set_active(before);
      select->ButtonEvents(row.event);
      for (const char* p : kPanels) {
        const bool want = row.shown.count(p) ? true : row.hidden.count(p) ? false : before;
        EXPECT_EQ(shown(p), want) << row.event << ": " << p << " (all were " << before << ")";
      }
    }
  }
}

TEST_F(TuningScreenTest, TheHintArrowShowsUntilTheScreenWasOpenedAndTheSceneStartsAgain) {
  start();
  EXPECT_TRUE(shown("arrow"));
  select->ButtonEvents("TuningEnable");
  EXPECT_TRUE(shown("arrow")) << "it goes from the next start";
  // The event stores the flag at once, while the arrow itself stays up until the next start.
  EXPECT_EQ(PlainPrefs::GetInt(keys::ArrowCindir), 1);
  start();
  EXPECT_FALSE(shown("arrow"));
}

TEST_F(TuningScreenTest, TyreSelectorsWrapBothWaysAndShareTheirChoice) {
  // Stored before the first start, so both selectors begin on index 2, the last of A and the third
  // of B.
  PlainPrefs::SetInt(keys::TiresPref, 2);
  start();
  EXPECT_EQ(showing(*a), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(garage::TiresA::instance, a);
  EXPECT_EQ(garage::TiresB::instance, b);
  a->NextEnable();
  EXPECT_EQ(showing(*a), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(PlainPrefs::GetInt(keys::TiresPref), 0);
  a->BackEnable();
  EXPECT_EQ(showing(*a), (std::vector<bool>{false, false, true})) << "back from the first is the last";
  EXPECT_EQ(PlainPrefs::GetInt(keys::TiresPref), 2);
  // B steps from 2 to 1, to 0 and then round to 3, its last.
  b->BackEnable();
  b->BackEnable();
  b->BackEnable();
  EXPECT_EQ(showing(*b), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(PlainPrefs::GetInt(keys::TiresPref), 3);

  // A stored 3 is past the three options of A: it starts on its first and stores 0.
  start();
  EXPECT_EQ(showing(*a), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(PlainPrefs::GetInt(keys::TiresPref), 0);
}

TEST_F(TuningScreenTest, ValueStepsStayInTheSlidersRangeAndFireItsEvent) {
  start();
  GameObject& o = create_object("Slider");
  o.add_component<RectTransform>();
  auto& slider = o.add_component<Slider>();
  slider.set_min_value(0);
  slider.set_max_value(1);
  // The starting value is set without an event. From 0.95 a step of 0.1 would reach 1.05 and is
  // held at 1, the next one changes nothing, and the step down gives 0.9.
  slider.set_value_without_notify(0.95f);
  std::vector<float> heard;
  slider.on_value_changed.add_listener([&heard](float v) { heard.push_back(v); });
  auto& step = create_object("Steps").add_component<garage::ValueCount>();
  step.MainSlider = &slider;
  step.PlusVal();
  EXPECT_FLOAT_EQ(slider.value(), 1);
  step.PlusVal();
  EXPECT_FLOAT_EQ(slider.value(), 1);
  step.MinusVal();
  EXPECT_FLOAT_EQ(slider.value(), 0.9f);
  // Three steps were made but only two moved the slider, to 1 and then to 0.9.
  ASSERT_EQ(heard.size(), 2u) << "a step that changes nothing is not heard";
  EXPECT_FLOAT_EQ(heard[1], 0.9f);
}

}  // namespace
