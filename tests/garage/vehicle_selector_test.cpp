// The simple selector on the plain store: the first vehicle always owned, the stored selection
// shown at start, wrap-around both ways, and the buttons and labels by ownership.
#include "garage/vehicle_selector.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "foundation/saved_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/test_engine.hpp"

using garage::VehicleSelector;
using namespace platform;
namespace keys = foundation::keys;
using testing_support::at;

namespace {

// Opens the store in SetUp but builds the selector in start, so a test can save a selection or
// damage first and see how the selector reads it.
class VehicleSelectorTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::open(dir.path()); }
  void TearDown() override {
    engine.reset();
    Prefs::close();
  }
  void start() {
    engine = std::make_unique<Engine>();
    engine->register_scene("Selector", 0, [this](Scene&) {
      auto& s = create_object("Selector").add_component<VehicleSelector>();
      // Vehicles and Features are matched by index: Vehicle1 is the Van at 700.
      for (int i = 0; i < 3; ++i) s.Vehicles.emplace_back(&create_object("Vehicle" + std::to_string(i)));
      s.Features = {{"Sedan", 0}, {"Van", 700}, {"Coupe", 1200}};
      s.buyButton = &button("Buy");
      s.selectButton = &button("Select");
      s.nextButton = &button("Next");
      s.VehicleName = &create_object("Name").add_component<Text>();
      s.Price = &create_object("Price").add_component<Text>();
      selector = &s;
    });
    engine->load_scene("Selector");
    testing_support::run_frames(*engine, 2);
  }
  static Button& button(const std::string& name) {
    GameObject& o = create_object(name);
    o.add_component<RectTransform>();
    return o.add_component<Button>();
  }
  // Takes an index from 0, while SelectedVehicle counts from 1, so shown(1) goes with
  // SelectedVehicle 2.
  bool shown(int index) const { return at(selector->Vehicles[static_cast<std::size_t>(index)]).active_self(); }

  testing_support::TempDir dir;
  std::unique_ptr<Engine> engine;
  VehicleSelector* selector = nullptr;
};

TEST_F(VehicleSelectorTest, StartsOnTheStoredVehicleAndWrapsBothWays) {
  // The stored selection counts from 0, so 1 is the second vehicle and SelectedVehicle becomes 2.
  // The purchase keys count from 1, which makes VehicleBuyed(1) the first vehicle.
  PlainPrefs::SetInt(keys::SelectedCar, 1);
  start();
  EXPECT_EQ(PlainPrefs::GetInt(keys::VehicleBuyed(1)), 1);
  EXPECT_EQ(selector->SelectedVehicle, 2);
  EXPECT_TRUE(shown(1));
  EXPECT_FALSE(shown(0));
  // Two steps right go from 2 to 3 and wrap to 1; the step left then wraps from 1 back to 3.
  selector->ChangeCar("Right");
  selector->ChangeCar("Right");
  EXPECT_EQ(selector->SelectedVehicle, 1);
  selector->ChangeCar("Left");
  EXPECT_EQ(selector->SelectedVehicle, 3);
  EXPECT_TRUE(shown(2));
}

TEST_F(VehicleSelectorTest, ButtonsAndLabelsFollowOwnershipAndDamageIsCapped) {
  // Stored before start, so the cap is applied while the selector sets itself up. It writes the
  // 100 back to the store, not just to the display.
  PlainPrefs::SetInt(keys::VehicleDamage(0), 140);
  start();
  EXPECT_EQ(at(selector->VehicleName).text, "Sedan");
  // An owned vehicle shows no price at all, rather than "0$".
  EXPECT_EQ(at(selector->Price).text, "");
  EXPECT_TRUE(selector->isBuyed);
  EXPECT_FALSE(at(selector->buyButton).interactable);
  EXPECT_TRUE(at(selector->selectButton).interactable);
  EXPECT_EQ(PlainPrefs::GetInt(keys::VehicleDamage(0)), 100);
  selector->ChangeCar("Right");
  // Moving to a vehicle that is not owned reverses the buttons: only buying is possible, and both
  // select and next are blocked.
  EXPECT_EQ(at(selector->Price).text, "700$");
  EXPECT_FALSE(selector->isBuyed);
  EXPECT_TRUE(at(selector->buyButton).interactable);
  EXPECT_FALSE(at(selector->selectButton).interactable);
  EXPECT_FALSE(at(selector->nextButton).interactable);
}

}  // namespace
