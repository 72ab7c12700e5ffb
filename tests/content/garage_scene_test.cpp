// The garage of the menu scene "Garage": browsing the ten cars, the purchase/select button in the
// five languages, the purchase dialogs, painting, and the fades in and out.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "career/main_menu_manager.hpp"
#include "career/menu_texts.hpp"
#include "career/rating_prompt.hpp"
#include "foundation/advert_bridge.hpp"
#include "foundation/car_paint.hpp"
#include "foundation/game_settings_instance_org.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/saved_keys.hpp"
#include "garage/game_settings_instance.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/vehicle/vehicle_axles.hpp"
#include "play_fixture.hpp"
#include "support/test_engine.hpp"

using namespace platform;
using career::MainMenuManager;
using play_test::must;
namespace keys = foundation::keys;
using testing_support::at;

namespace {

// Has to equal what the game charges for car 1. The captions in the language test spell out the
// same 8000 as text, so a new price means editing both.
constexpr int kCar1Price = 8000;

// Opens the scene "Garage" with the log kept off stderr and leaves each test at the main menu
// after one frame. Tests drive it either by taps on named buttons or by calling the menu manager
// directly, then read the scene and the saved keys.
class GarageSceneTest : public play_test::PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    Log::set_stderr_enabled(false);
    // Both statics outlive a test, so they are set again here, before the load creates the menu.
    // The prompt counts as already shown, which keeps it out of the garage tests.
    MainMenuManager::GameCount = 0;
    career::RatingPrompt::ShownThisRun = true;
    load("Garage");
    frame();
    mm = &must(MainMenuManager::instance, "menu manager");
  }
  void TearDown() override {
    // The scene goes down while stderr is still silenced; the log is switched back on only
    // afterwards.
    PlaySceneTest::TearDown();
    Log::set_stderr_enabled(true);
  }
  void frame(float dt = 1.0f / 60.0f) { engine->run_frame(dt); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // A failed ASSERT leaves only this helper, so the test body carries on after a tap that missed.
  // The two frames let the tap take effect before the caller looks at the result.
  void tap(const std::string& name) {
    ASSERT_TRUE(ui_feed_tap(*engine, name)) << name << " cannot be tapped";
    frame();
    frame();
  }
  // 40 frames at 60 fps are about 0.67 s, long enough for the fade: the first test expects the
  // garage's alpha to be 1 right after this call.
  void open_garage() {
    tap("GarageButton");
    frames(40);
  }
  std::string label() const { return must(mm->PurchaseButtonText.get(), "button text").text; }
  Color tint() const { return must(mm->PurchaseButtonImage.get(), "button image").color; }
  // Reads the colour from the material of the child "Body" of the showroom car, so it shows what
  // is painted and not what is saved.
  Color paint(int id) {
    auto* r = object("ShowroomCar" + std::to_string(id) + "/Body").get_component<MeshRenderer>();
    return must(r, "body renderer").material()->get_color("_Color");
  }

  MainMenuManager* mm = nullptr;
};

TEST_F(GarageSceneTest, OpeningFadesInTheSelectedCarAndBrowsingWrapsBothWays) {
  // Written after SetUp has loaded the scene, so opening the garage has to read the keys afresh to
  // arrive at car 3.
  SecurePrefs::SetInt(keys::PurchasedCar(3), 1);
  SecurePrefs::SetInt(keys::SelectedCar, 3);
  open_garage();
  EXPECT_EQ(mm->CurrentCarId, 3);
  EXPECT_FLOAT_EQ(at(mm->GarageArea_CG).alpha, 1);
  EXPECT_FALSE(at(mm->MainArea_CG).game_object().active_self());
  EXPECT_TRUE(at(mm->GarageModel).active_self());
  // Jumps to the first car so that one step to the left has to wrap from 0 to 9.
  mm->Garage_GetFeaturesOfCar(0);
  tap("Garage_LeftButton");
  EXPECT_EQ(mm->CurrentCarId, 9);
  // Exactly one of the ten showroom cars may be active, here number 9; the one browsed away from
  // must have been switched off.
  for (int id = 0; id < 10; ++id) {
    EXPECT_EQ(object("ShowroomCar" + std::to_string(id)).active_self(), id == 9) << id;
  }
  EXPECT_EQ(must(mm->Features_PowerText.get(), "power").text, "420 HP");
  EXPECT_EQ(must(mm->Features_WeightText.get(), "weight").text, "1900 KG");
  EXPECT_EQ(must(mm->Features_MaxSpeedText.get(), "speed").text, "260 km/h");
  // The wrap the other way: right from 9 gives 0.
  tap("Garage_RightButton");
  EXPECT_EQ(mm->CurrentCarId, 0);

  // Closing with a first frame of 0 s still ends, at the speed of a 60 fps frame.
  mm->ButtonEvents("Garage_Back");
  frame(0);
  frames(40);
  EXPECT_FALSE(at(mm->GarageArea_CG).game_object().active_self());
  EXPECT_FALSE(at(mm->GarageModel).active_self());
  EXPECT_FLOAT_EQ(at(mm->MainArea_CG).alpha, 1);
  // Browsing ended on car 0, but the saved selection is still 3, so closing has to put car 3 back
  // on the stage.
  EXPECT_TRUE(object("ShowroomCar3").active_self()) << "the stage shows the selected car again";
}

// Three cars cover the three states of the button: car 0 is owned and selected, car 2 is owned but
// not selected, car 1 is not owned. Each is shown again after a language change, because the
// caption is written when a car's features are fetched.
TEST_F(GarageSceneTest, TheButtonReadsAndTintsByOwnershipInEveryLanguage) {
  struct Row {
    int language;
    const char* selected;
    const char* select;
    const char* purchase;
  };
  // The first number is the value given to CurLanguage. The price stays the same in all rows, and
  // its colour tag is part of the expected text.
  const Row rows[] = {{0, "Selected", "Select", "Purchase <color=#FFBF03>$8000</color>"},
                      {1, "Seçildi", "Seç", "Satın al <color=#FFBF03>$8000</color>"},
                      {2, "выбранный", "Выбрать", "покупка <color=#FFBF03>$8000</color>"},
                      {3, "Ausgewählt", "Wählen", "Kauf <color=#FFBF03>$8000</color>"},
                      {4, "已选择", "选择", "购买 <color=#FFBF03>$8000</color>"}};
  SecurePrefs::SetInt(keys::PurchasedCar(2), 1);
  open_garage();
  for (const Row& r : rows) {
    foundation::LanguageManager::instance->CurLanguage = r.language;
    mm->Garage_GetFeaturesOfCar(0);
    EXPECT_EQ(label(), r.selected);
    EXPECT_EQ(tint(), Color::rgba8(154, 154, 154));
    mm->Garage_GetFeaturesOfCar(2);
    EXPECT_EQ(label(), r.select);
    EXPECT_EQ(tint(), Color::rgba8(60, 60, 60));
    mm->Garage_GetFeaturesOfCar(1);
    EXPECT_EQ(label(), r.purchase);
    EXPECT_EQ(tint(), Color::rgba8(43, 255, 36));
    // Car 1 is the one on show here and is not owned, so the colours are not offered.
    EXPECT_FALSE(at(mm->ColorPalet).active_self());
  }
  // Outside 0-4 the owned label keeps its words and the purchase words are English.
  foundation::LanguageManager::instance->CurLanguage = 7;
  // The loop ended on car 1 in language 4, so its Chinese purchase caption is still on the button.
  // Showing owned car 2 in language 7 changes the tint to the owned grey but leaves those words.
  mm->Garage_GetFeaturesOfCar(2);
  EXPECT_EQ(label(), "购买 <color=#FFBF03>$8000</color>");
  EXPECT_EQ(tint(), Color::rgba8(60, 60, 60));
  mm->Garage_GetFeaturesOfCar(1);
  EXPECT_EQ(label(), "Purchase <color=#FFBF03>$8000</color>");
}

// Runs the same dialog path twice, with 7999 and with 8000, then presses the button once more on
// the car that was bought to select it. The refused round comes first, so the last round leaves
// car 1 owned for that final step.
TEST_F(GarageSceneTest, PurchaseChargesOnceForExactCashAndRefusesOneShort) {
  struct Case {
    int cash;
    bool bought;
  };
  for (const Case c : {Case{kCar1Price - 1, false}, Case{kCar1Price, true}}) {
    SCOPED_TRACE(c.cash);
    SecurePrefs::SetInt(keys::Cash, c.cash);
    // Each round has to start with car 1 not owned, whatever the round before left behind.
    SecurePrefs::DeleteKey(keys::PurchasedCar(1));
    open_garage();
    // The garage opens on the selected car 0, so one step to the right shows car 1.
    tap("Garage_RightButton");
    tap("PurchaseButton");
    frames(10);
    EXPECT_TRUE(at(mm->Diaglog_Garage_Purchase).active_self());
    EXPECT_FALSE(object("ShowroomCar1/FR").active_self()) << "lights off while asking";
    // The tap runs just two frames, so the dialog is still on its way out when the second "Yes"
    // arrives.
    tap("Garage_PurchaseYes");
    // A second "Yes" while the dialog shrinks finds nothing pending.
    mm->ButtonEvents("Garage_PurchaseDiaglog_Yes");
    frames(10);
    EXPECT_FALSE(at(mm->Diaglog_Garage_Purchase).active_self());
    EXPECT_EQ(SecurePrefs::GetInt(keys::PurchasedCar(1)), c.bought ? 1 : 0);
    // 8000 - 8000 leaves 0, and the refused 7999 stays whole. A second charge would show up here
    // or as the wrong answer dialog below.
    EXPECT_EQ(SecurePrefs::GetInt(keys::Cash), c.bought ? 0 : c.cash);
    EXPECT_EQ(SecurePrefs::GetInt(keys::SelectedCar), 0) << "a purchase does not select";
    MainMenuManager::ObjectRef answer = c.bought ? mm->Diaglog_Garage_Purchased : mm->Diaglog_Garage_NotEnoughCash;
    EXPECT_TRUE(at(answer).active_self());
    if (c.bought) {
      // The caption is in Chinese because creating the menu sets language 4. It has already
      // changed from the purchase words to "select" without the car being shown again.
      EXPECT_EQ(label(), "选择");
      EXPECT_EQ(must(mm->CashTextTop.get(), "cash").text, "$0");
    }
    tap(c.bought ? "Diaglog_Garage_Purchased_Okey" : "Diaglog_Garage_NotEnoughCash_Okey");
    frames(10);
    EXPECT_FALSE(at(answer).active_self());
    EXPECT_TRUE(object("ShowroomCar1/FR").active_self());
    // Back to the main menu, since the next round starts with a tap on its garage button.
    mm->ButtonEvents("Garage_Back");
    frames(40);
  }
  tap("GarageButton");
  frames(40);
  mm->Garage_GetFeaturesOfCar(1);
  // The same button that opened the purchase dialog now selects, because car 1 is owned.
  tap("PurchaseButton");
  EXPECT_EQ(SecurePrefs::GetInt(keys::SelectedCar), 1);
  EXPECT_EQ(label(), "已选择");
}

TEST_F(GarageSceneTest, PaintAppliesOnlyToOwnedCarsWithTheColourTable) {
  const Color fallback = foundation::GameSettingsInstanceOrg::kDefaultCarColor;
  open_garage();
  // Car 0 is on show and owned, so the click both stores the name under its key and repaints the
  // body and the taxi logo.
  mm->Garage_ColorClick("Color8");
  EXPECT_EQ(SecurePrefs::GetString(keys::Color_Car(0)), "Color8");
  EXPECT_EQ(paint(0), foundation::CarPaint::TableColor("Color8"));
  EXPECT_EQ(mm->Taxi_Logo->get_color("_Color"), foundation::CarPaint::TableColor("Color8"));
  // Two names with their own outcome: "Color13" gives white, while "C1" gives the default car
  // colour.
  mm->Garage_ColorClick("Color13");
  EXPECT_EQ(paint(0), Color::white());
  mm->Garage_ColorClick("C1");
  EXPECT_EQ(paint(0), fallback);

  // A colour is stored for car 4 without the car being bought. It must neither be shown nor be
  // replaced: after the click on "Color5" the key still holds "Color2".
  SecurePrefs::SetString(keys::Color_Car(4), "Color2");
  mm->Garage_GetFeaturesOfCar(4);
  EXPECT_EQ(paint(4), fallback) << "a car not owned shows the default colour";
  mm->Garage_ColorClick("Color5");
  EXPECT_EQ(SecurePrefs::GetString(keys::Color_Car(4)), "Color2");
}

TEST_F(GarageSceneTest, TheShopsSliderMovesTheCarOnShowAtOnceWithoutStoring) {
  open_garage();
  // Two steps from car 0 lead to car 2, the number used in the keys and object names below.
  tap("Garage_RightButton");
  tap("Garage_RightButton");
  tap("TuningButton");
  EXPECT_FALSE(object("GaragePanel").active_self()) << "the shop tunes the car it was opened on";
  EXPECT_TRUE(object("TuningPanel").active_self());
  tap("SuspensionsTab");
  tap("SuspensionsMini_Adjust");
  // Taken before the slider moves and compared at the end, so a write by the slider or by the plus
  // button would be noticed.
  const float saved = SecurePrefs::GetFloat(keys::SuspensionFront(2));
  auto& slider = must(object("SuspensionFront").get_component<Slider>(), "front suspension slider");
  // No frame runs between this and the check of the axle, so the change has to reach the car
  // within the call itself.
  slider.set_value(33000);
  auto& axles = must(object("ShowroomCar2").get_component<VehicleAxles>(), "axles");
  EXPECT_FLOAT_EQ(axles.frontAxle.suspensionRate, 33000);
  // One press adds 500: 33000 becomes 33500.
  tap("SuspensionFront_Plus");
  EXPECT_FLOAT_EQ(axles.frontAxle.suspensionRate, 33500) << "the plus button steps the slider as a drag does";
  EXPECT_FLOAT_EQ(SecurePrefs::GetFloat(keys::SuspensionFront(2)), saved);
  tap("TuningBack");
  EXPECT_TRUE(object("GaragePanel").active_self()) << "closing the shop brings the arrows back";
}

TEST_F(GarageSceneTest, TheEngineTabShowsThePowerAndTopSpeedOfTheChosenStage) {
  open_garage();
  tap("TuningButton");
  auto text = [this](const char* name) { return must(object(name).get_component<Text>(), name).text; };
  EXPECT_EQ(text("EnginePower"), "110 HP  x1.0  =  110 HP");
  // std::stoi reads the leading digits and stops at the unit, so the label has to begin with the
  // number.
  const int stock = std::stoi(text("EngineTopSpeed"));
  EXPECT_NEAR(stock, 150, 8) << "the catalogue's top speed, as the physics reach it";
  // Chooses the stage through the shop itself; the frame after it lets the labels catch up. 110 HP
  // x 1.4 gives 154 HP.
  must(garage::GameSettingsInstance::instance(), "shop").Upragade(2);
  frame();
  EXPECT_EQ(text("EnginePower"), "110 HP  x1.4  =  154 HP");
  // The gain must be larger than the 8 allowed around the stock speed, so it cannot be taken for
  // that tolerance.
  EXPECT_GT(std::stoi(text("EngineTopSpeed")), stock + 8);
}

TEST_F(GarageSceneTest, TheSlidersShowTheSavedTuningOfTheCarOnShow) {
  // Saved for car 2 before the shop opens. The front brakes are left out on purpose of the check
  // below, which expects 1000 for a value with nothing saved.
  SecurePrefs::SetFloat(keys::SuspensionFront(2), 30000);
  SecurePrefs::SetFloat(keys::BrakesRear(2), 700);
  open_garage();
  tap("Garage_RightButton");
  tap("Garage_RightButton");
  tap("TuningButton");
  auto value = [this](const char* name) { return must(object(name).get_component<Slider>(), name).value(); };
  EXPECT_FLOAT_EQ(value("SuspensionFront"), 30000);
  EXPECT_FLOAT_EQ(value("BrakesRear"), 700);
  EXPECT_FLOAT_EQ(value("BrakesFront"), 1000) << "the first run's starting position";
  tap("TuningBack");
  tap("Garage_LeftButton");
  tap("TuningButton");
  // Car 1 has no suspension saved by this test, so the slider must go to 20000 and not keep car
  // 2's 30000.
  EXPECT_FLOAT_EQ(value("SuspensionFront"), 20000);
}

TEST_F(GarageSceneTest, TheIntroHandsOverAndTheShowroomCameraTurnsAndZooms) {
  GameObject& cam = object("Main Camera");
  auto& camera = must(cam.get_component<Camera>(), "main camera");
  EXPECT_FALSE(camera.enabled()) << "the intro camera shows first";
  EXPECT_TRUE(object("IntroCamera").active_self());
  testing_support::run_seconds(*engine, 5.1);
  EXPECT_TRUE(camera.enabled());
  EXPECT_FALSE(object("IntroCamera").active_self());
  EXPECT_FALSE(object("TextWaiting").active_self());

  // The main menu: a drag turns the orbit.
  const Vec3 look = object("CameraLookPoint").transform().position();
  // The yaw is wrapped here and again in the difference, so a turn that crosses 0/360 degrees
  // still compares as 60.
  const float start_yaw = wrap_angle(cam.transform().euler_angles().y);
  const Vec2 centre = *ui_find_center(object("ShowroomTouchArea"));
  engine->input().feed_touch_down(0, centre);
  // The touch needs a frame of its own before it moves, so that the movement counts as a drag from
  // the centre.
  frame();
  engine->input().feed_touch_move(0, centre + Vec2{60, 0});
  // 1.5 s for the orbit to come to rest. The drag of 60 to the right must end as a turn of 60
  // degrees, within 1.
  frames(90);
  engine->input().feed_touch_up(0, centre + Vec2{60, 0});
  frame();
  EXPECT_NEAR(wrap_angle(cam.transform().euler_angles().y - start_yaw), 60, 1);

  // The garage: the zoom camera takes over where the orbit left the camera, and the wheel zooms.
  open_garage();
  const float before = distance(cam.transform().position(), object("CameraLookPoint").transform().position());
  engine->input().feed_scroll(3);
  frames(90);
  const float after = distance(cam.transform().position(), object("CameraLookPoint").transform().position());
  // Three steps of the wheel bring the camera 1.5 closer, which is 0.5 a step.
  EXPECT_NEAR(before - after, 1.5f, 0.05f);
  EXPECT_NE(object("CameraLookPoint").transform().position(), look)
      << "the look point keeps beside the car as it turns";
}

}  // namespace
