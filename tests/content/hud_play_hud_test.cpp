// The play HUD as a player meets it: laid out on a phone screen, played by touch, and played by
// keys and gamepad through the same controls.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/hud/play_hud.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/hud_key_map.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/new_features_state.hpp"
#include "foundation/saved_keys.hpp"
#include "foundation/secure_store.hpp"
#include "foundation/ui_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "support/test_engine.hpp"
#include "taxi/criminal_crash.hpp"
#include "taxi/criminal_max_speed.hpp"
#include "taxi/criminal_saffety.hpp"
#include "taxi/misssion_failed.hpp"
#include "taxi/red_aniamtion_edit.hpp"

namespace {

namespace keys = foundation::keys;
using platform::GameObject;
using platform::PlainPrefs;
using platform::Rect;
using platform::SecurePrefs;

// Builds the play HUD in a bare engine and tests it by touch, keys and gamepad. SetUp opens fresh
// preferences and registers the scenes, and Start loads the play scene, whose callback creates the
// managers and then the HUD that fills their fields. Until Start has run, mb, gm, lm and hud hold
// nothing, so saved settings and the screen size are set before it and controls are used after it.
// The derived fixtures add layout checks at many screen sizes, and key and gamepad input with
// counting listeners.
class PlayHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::set_stderr_enabled(false);
    platform::Screen::set_size(1280, 720);
    // The preferences live in a temporary directory, so each test starts without saved values. If
    // this or the next check fails, gtest skips the test's body.
    ASSERT_TRUE(platform::Prefs::open(dir.path()));
    ASSERT_TRUE(foundation::SecureStore::Init());
    events = &engine.add_subsystem(std::make_unique<platform::EventSystem>(engine));
    // The callback runs when the scene is loaded, not here. The managers must exist before
    // build_play_hud, which takes them by reference.
    engine.register_scene("PlayScenes", 2, [this](platform::Scene&) {
      mb = &platform::create_object("MobileButtons").add_component<foundation::MobileButtons>();
      lm = &platform::create_object("LanguageManager").add_component<foundation::LanguageManager>();
      platform::create_object("NewFeatures").add_component<foundation::NewFeaturesState>();
      gm = &platform::create_object("GameManager").add_component<foundation::GameManager>();
      hud = content::build_play_hud(*mb, *gm, *lm);
    });
    // An empty scene is enough for the way back to the menu: the tests only check that it became
    // the active one.
    engine.register_scene("Garage", 1, [](platform::Scene&) {});
  }
  void TearDown() override {
    platform::Prefs::close();
    // The screen size and the log switch are static, so they are put back for the tests that run
    // afterwards.
    platform::Screen::set_size(1280, 720);
    platform::Log::set_stderr_enabled(true);
  }

  // Kept apart from SetUp so that a test can first store a steering mode or language, or choose a
  // screen size, and have the HUD built with it.
  void Start() {
    ASSERT_TRUE(engine.load_scene_now("PlayScenes"));
    frame();
  }
  void frame() { engine.run_frame(1.0f / 60.0f); }
  void tap(const std::string& name) {
    ASSERT_TRUE(platform::ui_feed_tap(engine, name)) << name << " cannot be tapped";
    frame();
    frame();
  }
  void key(const std::string& name, bool down) {
    // The key stays down until the same name is fed with false, however many frames run in
    // between.
    engine.input().feed_key(name, down);
    frame();
  }
  static bool shown(const platform::Ref<GameObject>& o) {
    const GameObject* g = o.get();
    // Looks at the parents too, so an active object under a closed panel counts as hidden, and so
    // does an empty reference.
    return g && g->active_in_hierarchy();
  }
  GameObject& object(const std::string& name) {
    GameObject* o = engine.find(name);
    // Throws instead of returning null, so a misspelt name ends the test with its name in the
    // message.
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  foundation::UIController& control(const platform::Ref<GameObject>& o) {
    foundation::UIController* c = foundation::MobileButtons::ControllerOf(o);
    if (!c) throw std::runtime_error("no press-and-hold control");
    return *c;
  }
  // An empty reference gives a fixed word, so a comparison with the expected name fails readably
  // instead of crashing.
  static std::string name_of(const platform::Ref<GameObject>& r) {
    const GameObject* g = r.get();
    return g ? g->name() : "<empty>";
  }
  // Serves references to components, which are named by the object they sit on. For a GameObject
  // reference the plain overload above is the better match.
  template <class T>
  static std::string name_of(const platform::Ref<T>& r) {
    const T* c = r.get();
    return c ? c->game_object().name() : "<empty>";
  }
  static std::string text_of(const platform::Ref<platform::Text>& r) {
    const platform::Text* t = r.get();
    return t ? t->text : "<empty>";
  }
  // Reads the text from the holder itself, not from its children. A null holder and a holder
  // without a text give the same word.
  static std::string text_of(const platform::Transform* holder) {
    const platform::Text* t = holder ? holder->game_object().get_component<platform::Text>() : nullptr;
    return t ? t->text : "<empty>";
  }
  Rect screen_rect(const std::string& name) {
    auto* rt = object(name).get_component<platform::RectTransform>();
    if (!rt) throw std::runtime_error(name + " has no rectangle");
    // Gives the place on the screen even if the object is hidden, which lets the layout checks
    // measure closed panels and the controls of unused steering methods.
    return rt->screen_rect();
  }

  // Members are destroyed in reverse order, so the directory outlives the engine, and the engine
  // outlives hud.
  testing_support::TempDir dir;
  platform::Engine engine;
  platform::EventSystem* events = nullptr;
  foundation::MobileButtons* mb = nullptr;
  foundation::GameManager* gm = nullptr;
  foundation::LanguageManager* lm = nullptr;
  content::PlayHud hud;
};

TEST_F(PlayHudTest, EveryRegistryAndManagerFieldHoldsTheObjectOfItsName) {
  Start();
  // Pairs an expected object name with the field that must refer to it. The last rows repeat names
  // from the first ones, because the game manager's control fields must point to the same named
  // controls as the registry.
  const std::pair<const char*, const platform::Ref<GameObject>*> objects[] = {
      {"gasButton", &mb->gasButton},
      {"leftButton", &mb->leftButton},
      {"rightButton", &mb->rightButton},
      {"steeringWheel", &mb->steeringWheel},
      {"handbrakeButton", &mb->handbrakeButton},
      {"handbrakeButton2", &mb->handbrakeButton2},
      {"Loading", &mb->Loading},
      {"LoadingBar", &mb->LoadingBar},
      {"Taximeter", &mb->Taximeter},
      {"TaximeterKM", &mb->TaximeterKM},
      {"TaximeterMoney", &mb->TaximeterMoney},
      {"MissionCompleted", &mb->MissionCompleted},
      {"ControlsButton", &mb->ControlsButton},
      {"GameOver", &mb->GameOver},
      {"AddSecondText", &mb->AddSecondText},
      {"AddCashText", &mb->AddCashText},
      {"AddXPText", &mb->AddXPText},
      {"MissionPanel", &mb->MissionPanel},
      {"RedLightPanel", &mb->RedLightPanel},
      {"CrashtPanel", &mb->CrashtPanel},
      {"CrashtPanelScript", &mb->CrashtPanelScript},
      {"MaxSpeed", &mb->MaxSpeed},
      {"MaxSpeedScript", &mb->MaxSpeedScript},
      {"SaffetyPanel", &mb->SaffetyPanel},
      {"SaffetyP", &mb->SaffetyP},
      {"Phone", &mb->Phone},
      {"RedPanel", &mb->RedPanel},
      {"PausePanel", &gm->PausePanel},
      {"FirstSelectSteerPanel", &gm->FirstSelectSteerPanel},
      {"FirstDiaglog", &gm->FirstDiaglog},
      {"LoadingMenu", &gm->LoadingMenu},
      {"PedestrianDialog", &gm->PedestrianDialog},
      {"Controls", &gm->Controls},
      {"leftButton", &gm->Control_Left},
      {"rightButton", &gm->Control_Right},
      {"handbrakeButton", &gm->Control_Handbrake},
      {"handbrakeButton2", &gm->Control_HandbrakeLeft},
      {"steeringWheel", &gm->Control_SteeringWheel},
  };
  for (const auto& [name, ref] : objects) EXPECT_EQ(name_of(*ref), name);
  const std::pair<const char*, const platform::Ref<platform::Text>*> texts[] = {
      {"Countdown", &mb->Countdown},
      {"GameOver_Time", &mb->GameOver_Time},
      {"GameOver_TotalKM", &mb->GameOver_TotalKM},
      {"GameOver_TotalPay", &mb->GameOver_TotalPay},
      {"GameOver_CustomerText", &mb->GameOver_CustomerText},
      {"RedLightText", &mb->RedLightText},
      {"StatRed", &mb->StatRed},
      {"StatCrash", &mb->StatCrash},
      {"MaxSpeedText", &mb->MaxSpeedText},
      {"StatSpeed", &mb->StatSpeed},
      {"SaffetyText", &mb->SaffetyText},
      {"StatSaffety", &mb->StatSaffety},
      {"CrashText", &mb->CrashText},
      {"XPText", &gm->XPText},
      {"PedestrianText", &gm->PedestrianText},
      {"Pause_SoundText", &gm->Pause_SoundText},
  };
  for (const auto& [name, ref] : texts) EXPECT_EQ(name_of(*ref), name);
  const std::pair<const char*, const platform::Ref<platform::Image>*> images[] = {
      {"Pause_Control1", &gm->Pause_Control1},
      {"Pause_Control2", &gm->Pause_Control2},
      {"Pause_Control3", &gm->Pause_Control3},
      {"Pause_Sound", &gm->Pause_Sound},
      {"PedestrianImage", &gm->PedestrianImage}};
  for (const auto& [name, ref] : images) EXPECT_EQ(name_of(*ref), name);
  // These two fields refer to objects that carry the text themselves.
  for (const auto* ref : {&mb->TaximeterKM, &mb->TaximeterMoney}) {
    EXPECT_NE(object(name_of(*ref)).get_component<platform::Text>(), nullptr);
  }
  // These three refer to a holder whose first child carries the text, so the order of the children
  // matters.
  for (const auto* ref : {&mb->AddSecondText, &mb->AddCashText, &mb->AddXPText}) {
    platform::Transform* first = object(name_of(*ref)).transform().child(0);
    EXPECT_TRUE(first && first->game_object().get_component<platform::Text>()) << name_of(*ref);
    EXPECT_FALSE(shown(*ref)) << "notices wait hidden";
  }
  // The second chance's fields, and the violation reporters on the registry's objects.
  const taxi::MisssionFailed& chance = *hud.missionFailed;
  EXPECT_EQ(name_of(chance.MissonFailedPanel), "MissonFailedPanel");
  EXPECT_EQ(name_of(chance.NoCash), "NoCash");
  EXPECT_EQ(name_of(chance.TilesText), "MisssionFailed_Title");
  EXPECT_EQ(name_of(chance.EditText), "MisssionFailed_Question");
  EXPECT_EQ(name_of(chance.MainMenu), "MisssionFailed_MainMenuEnable_Caption");
  EXPECT_EQ(name_of(chance.NoCashText), "NoCashText");
  EXPECT_EQ(name_of(chance.BuyCash), "BuyCash");
  EXPECT_FALSE(shown(chance.MissonFailedPanel));
  EXPECT_NE(object("CrashtPanelScript").get_component<taxi::Criminal_Crash>(), nullptr);
  EXPECT_NE(object("MaxSpeedScript").get_component<taxi::Criminal_MaxSpeed>(), nullptr);
  EXPECT_NE(object("SaffetyPanel").get_component<taxi::Criminal_Saffety>(), nullptr);
  EXPECT_NE(object("RedPanel").get_component<taxi::RedAniamtionEdit>(), nullptr);
  EXPECT_NE(gm->PedestrianAvatarSpritePlayer, nullptr);
  EXPECT_FALSE(gm->Answer14.empty());
  EXPECT_NE(gm->Question1.find('*'), std::string::npos);
}

bool overlap(const Rect& a, const Rect& b) {
  // The comparisons are strict, so rectangles that only touch do not overlap: one ending at x =
  // 100 and another starting at 100 are apart.
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool inside(const Rect& a, const Rect& screen) {
  // Edges count as inside, so a control may lie flush with the border of the screen.
  return a.min.x >= screen.min.x && a.min.y >= screen.min.y && a.max.x <= screen.max.x && a.max.y <= screen.max.y;
}

// Checks the whole layout at the current screen size: the controls of each steering method, the
// notices that can show together, the conversation box's two places, and the panels.
class PlayHudLayoutTest : public PlayHudTest {
 protected:
  // The arguments must equal the size already set on Screen, and the HUD must have been laid out
  // at that size, because the rectangles are read as they stand.
  void ExpectFits(int width, int height) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const Rect screen{{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
    const std::vector<std::string> always = {
        "gasButton",    "DriveReverseLever", "TurnCarButton",  "FrontLightButton", "HornButton",
        "SafetyBelt",   "GripBrakeButton",   "LeftSignalBtn",  "QuadSignalBtn",    "RightSignalBtn",
        "ArcadeButton", "ParkSensorButton",  "PauseButton",    "CameraButton",     "ResetCarButton",
        "MiniMap",      "Taximeter",         "CountdownFrame", "XPText",           "FuelGauge",
        "StatRed",      "StatCrash",         "StatSpeed",      "StatSaffety"};
    // Each inner list holds the controls of one steering method. Controls of different methods may
    // share a place, so they are tested against the common ones and their own list, not against
    // each other.
    const std::vector<std::vector<std::string>> modes = {
        {"steeringWheel", "handbrakeButton"}, {"leftButton", "rightButton", "handbrakeButton"}, {"handbrakeButton2"}};
    for (const auto& mode : modes) {
      std::vector<std::string> all = always;
      all.insert(all.end(), mode.begin(), mode.end());
      for (std::size_t i = 0; i < all.size(); ++i) {
        const Rect a = screen_rect(all[i]);
        EXPECT_TRUE(inside(a, screen)) << all[i] << " leaves the screen";
        // The smallest width allowed grows with the screen: 36 pixels at a height of 720, 108 at
        // 2160.
        EXPECT_GE(a.width(), 0.05f * static_cast<float>(height)) << all[i] << " is too small to touch";
        // Starting after i compares each pair once and never a control with itself.
        for (std::size_t j = i + 1; j < all.size(); ++j) {
          EXPECT_FALSE(overlap(a, screen_rect(all[j]))) << all[i] << " covers " << all[j];
        }
      }
    }

    GameObject& box = object("PedestrianDialog");
    // The box is moved by hand to test its two places. It must be left in the shown one, because
    // the notice checks below measure it there.
    box.transform().set_local_position(foundation::GameManager::kDialogHidden);
    // The y axis points up, so a lower edge at or beyond the top of the screen means the whole box
    // is out of sight.
    EXPECT_GE(screen_rect("PedestrianDialog").min.y, screen.max.y) << "the conversation waits above the screen";
    box.transform().set_local_position(foundation::GameManager::kDialogShown);
    EXPECT_TRUE(inside(screen_rect("PedestrianDialog"), screen));
    EXPECT_NEAR(screen_rect("PedestrianDialog").center().x, screen.center().x, 1.0f);

    const std::vector<std::string> notices = {"PedestrianDialog", "Loading",         "RedLightPanel", "CrashtPanel",
                                              "MaxSpeed",         "SaffetyP",        "AddSecondText", "AddCashText",
                                              "AddXPText",        "ParkSensorObject"};
    for (std::size_t i = 0; i < notices.size(); ++i) {
      const Rect a = screen_rect(notices[i]);
      EXPECT_TRUE(inside(a, screen)) << notices[i] << " leaves the screen";
      // Every notice is compared with the others as if all were open at once, so no pair can cover
      // each other in play.
      for (std::size_t j = i + 1; j < notices.size(); ++j) {
        EXPECT_FALSE(overlap(a, screen_rect(notices[j]))) << notices[i] << " hides " << notices[j];
      }
      for (const std::string& c : always) EXPECT_FALSE(overlap(a, screen_rect(c))) << notices[i] << " hides " << c;
      // The wheel belongs to one steering method and is missing from the common list, so it needs
      // a check of its own.
      EXPECT_FALSE(overlap(a, screen_rect("steeringWheel"))) << notices[i] << " hides the wheel";
    }

    // The panels are tested against the screen alone and not against each other or the controls.
    for (const char* panel : {"FirstSelectSteerPanel_Box", "FirstDiaglog_Box", "PausePanel_Box", "GameOver_Box",
                              "FuelPanel_Box", "MissionPanel_Box", "MissonFailedPanel_Box", "NoCash_Box"}) {
      EXPECT_TRUE(inside(screen_rect(panel), screen)) << panel << " leaves the screen";
    }
    // The choices of the game over and of the second chance, each inside its box and apart.
    const std::vector<std::pair<const char*, std::vector<std::string>>> choices = {
        {"GameOver_Box", {"GameOver_MainMenu", "SecondChance"}},
        {"MissonFailedPanel_Box",
         {"MisssionFailed_Title", "MisssionFailed_Question", "MisssionFailed_Cash", "MisssionFailed_WatchVideo",
          "MisssionFailed_MainMenuEnable"}},
        {"NoCash_Box", {"NoCashText", "BuyCash", "MisssionFailed_CloseNoCashPanel"}}};
    for (const auto& [holder, parts] : choices) {
      for (std::size_t i = 0; i < parts.size(); ++i) {
        // A choice must lie inside its own box, which is stricter than staying on the screen.
        EXPECT_TRUE(inside(screen_rect(parts[i]), screen_rect(holder))) << parts[i] << " leaves " << holder;
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
          EXPECT_FALSE(overlap(screen_rect(parts[i]), screen_rect(parts[j]))) << parts[i] << " covers " << parts[j];
        }
      }
    }
  }
};

// Joins the layout checks with a pair of width and height, so a new screen size needs just one
// more value in the list below.
class PlayHudSizesTest : public PlayHudLayoutTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PlayHudSizesTest, EverythingFitsTheScreenWithoutCovering) {
  // Set before Start, so the HUD is built at this size from the beginning; the resize test below
  // changes it afterwards.
  platform::Screen::set_size(GetParam().first, GetParam().second);
  Start();
  ExpectFits(GetParam().first, GetParam().second);
}

// From 4:3 to 21:9, from a small window to a 4K screen, and phones.
INSTANTIATE_TEST_SUITE_P(Screens, PlayHudSizesTest,
                         ::testing::Values(std::pair{800, 600}, std::pair{1024, 768}, std::pair{1600, 1200},
                                           std::pair{1280, 800}, std::pair{800, 480}, std::pair{1280, 720},
                                           std::pair{1366, 768}, std::pair{1920, 1080}, std::pair{3840, 2160},
                                           std::pair{2340, 1080}, std::pair{2560, 1080}, std::pair{3440, 1440}));

TEST_F(PlayHudLayoutTest, AResizedOrFullScreenWindowLaysTheHudOutAgain) {
  Start();
  for (const auto& [w, h] : {std::pair{800, 600}, std::pair{2560, 1080}, std::pair{3840, 2160}, std::pair{1024, 768}}) {
    platform::Screen::set_size(w, h);
    // A frame runs between the new size and the measuring, so that the HUD can lay itself out
    // again. The sizes jump between small and large, and a rectangle kept from the last one would
    // show up.
    frame();
    ExpectFits(w, h);
  }
}

TEST_F(PlayHudTest, FirstPlayAndThePauseMenuByTouch) {
  Start();
  // No steering mode is saved in the fresh preferences, so play begins with the choice of one.
  EXPECT_TRUE(shown(gm->FirstSelectSteerPanel));
  tap("PauseButton");
  // A refused tap returns false, which shows that the panel did not open although its button could
  // be tapped.
  EXPECT_FALSE(platform::ui_feed_tap(engine, "PausePanel")) << "the pause menu stays closed during the choice";

  tap("SteerChoice_tilt");
  EXPECT_EQ(PlainPrefs::GetInt(keys::SteerMode), 3);
  // Mode 3 swaps the handbrake for the second one and hides the wheel.
  EXPECT_TRUE(shown(mb->handbrakeButton2));
  EXPECT_FALSE(shown(mb->handbrakeButton));
  EXPECT_FALSE(shown(mb->steeringWheel));
  EXPECT_TRUE(shown(gm->FirstDiaglog));
  tap("FirstDiaglog_okay");
  EXPECT_FALSE(shown(gm->FirstDiaglog));

  tap("PauseButton");
  EXPECT_TRUE(shown(gm->PausePanel));
  // Time stands still behind the menu, yet the taps below must work, so the HUD cannot depend on
  // scaled time to answer them.
  EXPECT_EQ(engine.time_scale(), 0);
  tap("Pause_Sound");
  EXPECT_EQ(PlainPrefs::GetInt(keys::sounds), 1);
  tap("Pause_Control2");
  EXPECT_EQ(PlainPrefs::GetInt(keys::SteerMode), 2);
  EXPECT_FALSE(shown(mb->leftButton)) << "applied when play resumes";
  tap("Pause_Resume");
  EXPECT_FALSE(shown(gm->PausePanel));
  EXPECT_EQ(engine.time_scale(), 1);
  // The mode stored during the pause takes effect here: mode 2 brings the left and right buttons.
  EXPECT_TRUE(shown(mb->leftButton));
  EXPECT_TRUE(shown(mb->rightButton));

  tap("PauseButton");
  tap("Pause_MainMenu");
  EXPECT_EQ(engine.active_scene().name(), "Garage");
}

TEST_F(PlayHudTest, PlayLabelsAreFilledInTheSavedLanguage) {
  // Stored before Start, because the labels are filled while the scene starts.
  SecurePrefs::SetInt(keys::language, 1);
  Start();
  EXPECT_EQ(text_of(lm->Pause_Title), "Durduruldu");
  EXPECT_EQ(text_of(lm->ChooseSteeringMode), "Kontrol Seç");
  EXPECT_EQ(text_of(lm->Fuel_Close), "Kapat");
  EXPECT_EQ(text_of(lm->LoadingText2), "Yükleniyor");
  EXPECT_EQ(text_of(lm->FirstDialog_OK), "Tamam");
  EXPECT_EQ(text_of(lm->GameOver_MainMenu), "Ana Menü");
  EXPECT_EQ(text_of(lm->Pause_MainMenu), "Ana Menü");
}

TEST_F(PlayHudTest, TheExperienceNoticeAndCounterAreTheHudsTexts) {
  PlainPrefs::SetInt(keys::SteerMode, 1);
  Start();
  gm->DisplayAddXP(20, "Green light");
  EXPECT_TRUE(shown(mb->AddXPText));
  platform::Transform* first = object("AddXPText").transform().child(0);
  // The gain stands on the first line and the reason, passed in as it is, on the second. The
  // counter starts at nothing, so after one gain of 20 it shows 20 as well.
  EXPECT_EQ(text_of(first), "+20 经验\nGreen light");
  EXPECT_EQ(text_of(gm->XPText), "20 经验");
}

// --- Keys and gamepad ------------------------------------------------------------------------------

class HudKeysTest : public PlayHudTest {
 protected:
  // A saved mode of 1 to 3 goes straight to driving, while 0 leaves the first choice open. The
  // listeners are added after Start because the HUD's buttons do not exist before it.
  void Ready(int steer_mode) {
    PlainPrefs::SetInt(keys::SteerMode, steer_mode);
    Start();
    hud.lever->on_click.add_listener([this] {
      ++leverFlips;
      // The gear changes in this listener, so a key that works the lever has the same effect on
      // later key presses as it would in play.
      gm->OnChangedGear(!gm->IsReverseSelected());
    });
    hud.engineButton->on_click.add_listener([this] { ++engineClicks; });
  }
  int leverFlips = 0;
  int engineClicks = 0;
};

TEST_F(HudKeysTest, KeysHoldTheSameControlsAFingerDoes) {
  Ready(2);
  key("W", true);
  EXPECT_TRUE(control(mb->gasButton).pressing);
  testing_support::run_seconds(engine, 0.1);
  // One frame and a further 0.1 s have passed since the key went down, so from 0 the pedal must
  // rise by about 5 a second or more.
  EXPECT_GT(control(mb->gasButton).input, 0.6f) << "a key ramps the pedal at its own, quicker rate";
  key("W", false);
  EXPECT_FALSE(control(mb->gasButton).pressing);

  key("A", true);
  EXPECT_TRUE(control(mb->leftButton).pressing);
  EXPECT_FALSE(control(mb->rightButton).pressing);
  key("A", false);
  key("Right", true);
  EXPECT_TRUE(control(mb->rightButton).pressing);
  key("Right", false);
  key("Space", true);
  EXPECT_TRUE(control(mb->handbrakeButton).pressing);
  key("Space", false);
  key("H", true);
  // The horn is held by the HUD itself and not by the registry, so it is wrapped in a reference
  // for the helper.
  EXPECT_TRUE(control(platform::Ref<GameObject>(hud.hornButton)).pressing);
  key("H", false);
  key("E", true);
  key("E", false);
  // Pressing and releasing the key together make one click, not two.
  EXPECT_EQ(engineClicks, 1);
  EXPECT_FALSE(events->keyboard_navigation) << "arrows and Space drive, they do not move the focus";
}

TEST_F(HudKeysTest, BackingUpMovesTheLeverOnceAndTheGasPedalBrakesThenReverses) {
  Ready(1);
  key("S", true);
  // The count runs on through the test: S makes it 1, Down leaves it there, Up makes it 2 and R
  // makes it 3.
  EXPECT_EQ(leverFlips, 1);
  EXPECT_TRUE(gm->IsReverseSelected());
  // The same pedal drives both ways; the lever alone decides the direction.
  EXPECT_TRUE(control(mb->gasButton).pressing);
  frame();
  // The key is still held, and a further frame must not flip the lever back.
  EXPECT_EQ(leverFlips, 1);
  key("S", false);
  key("Down", true);
  EXPECT_EQ(leverFlips, 1) << "already in reverse";
  key("Down", false);
  key("Up", true);
  // Driving forward while in reverse moves the lever back first, without a separate key press.
  EXPECT_EQ(leverFlips, 2);
  EXPECT_FALSE(gm->IsReverseSelected());
  key("Up", false);
  key("R", true);
  // R flips the lever by itself, here from forward to reverse.
  EXPECT_EQ(leverFlips, 3);
}

TEST_F(HudKeysTest, TiltSteeringUsesTheHandbrakeInItsOwnPlace) {
  Ready(3);
  key("Space", true);
  EXPECT_TRUE(control(mb->handbrakeButton2).pressing);
  EXPECT_FALSE(control(mb->handbrakeButton).pressing);
}

TEST_F(HudKeysTest, WhileAMenuIsOpenKeysHoldNothingAndMoveTheFocus) {
  Ready(2);
  // W is never released in this test, so the pedal can only come up because the menu opened.
  key("W", true);
  EXPECT_TRUE(control(mb->gasButton).pressing);
  engine.input().feed_gamepad_button("start", true);
  frame();
  engine.input().feed_gamepad_button("start", false);
  EXPECT_TRUE(shown(gm->PausePanel));
  // Gives the HUD one more frame to let go of the held controls after the panel has appeared.
  frame();
  EXPECT_FALSE(control(mb->gasButton).pressing);
  EXPECT_TRUE(events->keyboard_navigation);
  key("E", true);
  // The engine key is ignored under the menu, even though it was pressed anew.
  EXPECT_EQ(engineClicks, 0);
}

// Every panel opens with its usual answer focused and framed, so Return or the pad's A answers it
// at once: the first play on keys alone, the pause menu on the pad, and the game over.
TEST_F(HudKeysTest, EachPanelOpensWithItsAnswerFocusedAndFramed) {
  // Mode 0 counts as no choice made, so the first panel is open at the start.
  Ready(0);
  auto expect_focus = [this](const std::string& name) {
    const platform::Selectable* f = events->focused();
    // With nothing focused, the comparison fails with a readable word instead of reading through
    // null.
    EXPECT_EQ(f ? f->game_object().name() : "<none>", name);
    // The frame is an object named after its button with "_Focus" added, and it must be visible
    // along with its parents.
    EXPECT_TRUE(object(name + "_Focus").active_in_hierarchy()) << name << " shows no focus frame";
  };
  ASSERT_TRUE(shown(gm->FirstSelectSteerPanel));
  expect_focus("SteerChoice_button");
  // Just one choice may be framed, so the neighbour's frame must be off.
  EXPECT_FALSE(object("SteerChoice_steer_Focus").active_in_hierarchy());
  key("Return", true);
  key("Return", false);
  EXPECT_EQ(PlainPrefs::GetInt(keys::SteerMode), 2) << "keys steer by the buttons";
  ASSERT_TRUE(shown(gm->FirstDiaglog));
  expect_focus("FirstDiaglog_okay");
  key("Return", true);
  key("Return", false);
  EXPECT_FALSE(shown(gm->FirstDiaglog));
  EXPECT_FALSE(events->keyboard_navigation) << "back to driving";

  // Press and release each get a frame, so the HUD sees both changes and a later press counts as a
  // new one.
  auto pad = [this](const char* button) {
    engine.input().feed_gamepad_button(button, true);
    frame();
    engine.input().feed_gamepad_button(button, false);
    frame();
  };
  pad("start");
  ASSERT_TRUE(shown(gm->PausePanel));
  expect_focus("Pause_Resume");
  pad("a");
  EXPECT_FALSE(shown(gm->PausePanel));
  EXPECT_EQ(engine.time_scale(), 1);
  // Tests the frame's own switch: under a closed panel it would be invisible anyway, and a frame
  // left on would reappear with the panel.
  EXPECT_FALSE(object("Pause_Resume_Focus").active_self()) << "the frame goes with the panel";

  // Opens the game over by hand, with time stopped, so no ride has to be lost first. The answer
  // must still work at a time scale of 0.
  engine.set_time_scale(0);
  object("GameOver").set_active(true);
  frame();
  expect_focus("GameOver_MainMenu");
  key("Return", true);
  frame();
  EXPECT_EQ(engine.active_scene().name(), "Garage");
}

TEST_F(HudKeysTest, GamepadTriggersAndStickDriveTheControls) {
  Ready(2);
  engine.input().feed_gamepad_axis("righttrigger", 0.8f);
  // Negative x is left. The stick presses the same button as the A key, not a control of its own.
  engine.input().feed_gamepad_axis("leftx", -0.9f);
  frame();
  EXPECT_TRUE(control(mb->gasButton).pressing);
  EXPECT_TRUE(control(mb->leftButton).pressing);
  engine.input().feed_gamepad_axis("righttrigger", 0);
  // The stick does not return quite to 0: a small offset such as 0.1 must count as released and
  // press neither side.
  engine.input().feed_gamepad_axis("leftx", 0.1f);
  frame();
  EXPECT_FALSE(control(mb->gasButton).pressing);
  EXPECT_FALSE(control(mb->leftButton).pressing);
}

}  // namespace
