/*
 * Builds the scene in code and steps it frame by frame, so that the taxi loop's timing can be
 * tested closely. A test fills in a SceneLayout, calls build after SetUp has opened the stores,
 * moves the taxi with the driving helpers and reads the outcome from ps, the label pointers or
 * bridge. The preference store, bridge pointer and chapter instance are shared by the whole
 * process, which is why TearDown resets them after each test.
 */
#pragma once
// A small play scene for the taxi loop, run through the real engine loop at 0.02 s frames: a taxi
// (rigid body, drivetrain and guide arrow) that tests teleport and give a speed, a HUD with the
// registry's loop fields, the play scene manager, the language and equipment state, a minimap
// route over a short road, and customer and destination spots that each test lays out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/advert_bridge.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/new_features_state.hpp"
#include "foundation/saved_keys.hpp"
#include "foundation/secure_store.hpp"
#include "foundation/ui_controller.hpp"
#include "navigation/arrow.hpp"
#include "navigation/mini_map_navigation.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "support/test_engine.hpp"
#include "taxi/chapter_goals.hpp"
#include "taxi/customer_figures.hpp"
#include "taxi/destination_marker.hpp"
#include "taxi/pedestrian_system.hpp"
#include "taxi/save_position.hpp"

namespace taxi_test {

using platform::GameObject;
using platform::Text;
using platform::Vec3;

// Counts the game-end notifications that reach the advert bridge.
class RecordingBridge : public foundation::AdvertBridge {
 public:
  void ButtonClickAD() override { ++clicks; }
  // Pauses leave no trace, so they cannot be mistaken for a game end in gameEnds.
  void PauseAD() override {}
  void WinLoseAD() override { ++gameEnds; }
  void VideoAD2() override { ++videoRequests; }
  // The bridge is a member of the fixture, so the counts start from 0 in each test.
  int clicks = 0;
  int gameEnds = 0;
  int videoRequests = 0;
};

// Inherits ChapterGoals unchanged, so an instance runs just the base class's code.
class Chapter : public taxi::ChapterGoals {};

// With the defaults the customer waits 5 units ahead of the taxi and the address lies 400 units
// along +Z, inside the 500-unit road that build lays.
struct SceneLayout {
  Vec3 taxi{0, 0.5f, 0};
  std::vector<Vec3> customers{{0, 0, 5}};
  std::vector<Vec3> destinations{{0, 0, 400}};
  bool isFreeMod = false;
  bool isChaptter = false;
  int language = 0;
  bool firstPlay = false;  // no steering mode chosen yet: the first-play panels show
};

class TaxiScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  // The store must be open before build writes its first setting. A failed ASSERT here makes the
  // test framework skip the test body, so no test runs without a store.
  void SetUp() override {
    platform::Log::set_stderr_enabled(false);
    ASSERT_TRUE(platform::Prefs::open(dir.path()));
    ASSERT_TRUE(foundation::SecureStore::Init());
    engine.add_subsystem(std::make_unique<platform::PhysicsWorld>());
    foundation::AdvertBridge::set_instance(&bridge);
    // A fixed seed makes the random choices repeat from run to run.
    platform::Random::seed(7);
  }

  void TearDown() override {
    // bridge is declared after engine and is therefore destroyed before it. Clearing the pointer
    // first keeps objects torn down with the engine from reaching a dead bridge.
    foundation::AdvertBridge::set_instance(nullptr);
    // A static pointer outlives the test that set it and would otherwise lead the next test to a
    // destroyed object.
    taxi::ChapterGoals::instance = nullptr;
    platform::Prefs::close();
    platform::Log::set_stderr_enabled(true);
  }

  static GameObject& child(GameObject& parent, const std::string& name) {
    return platform::create_object(name, &parent.transform());
  }
  static Text& text_on(GameObject& o, const std::string& initial = {}) {
    Text& t = o.add_component<Text>();
    t.text = initial;
    return t;
  }

  // Creates the objects between begin_build and end_build and links them before the build ends.
  // The order follows the links: the taxi and ps must exist before gm can refer to them. The
  // pointer members are null until this has run, so the helpers that use them need a built scene.
  void build(const SceneLayout& layout) {
    platform::SecurePrefs::SetInt(foundation::keys::language, layout.language);
    platform::PlainPrefs::SetInt(foundation::keys::SteerMode, layout.firstPlay ? 0 : 1);
    engine.begin_build();

    GameObject& hudRoot = engine.create_object("HUD");
    mb = &hudRoot.add_component<foundation::MobileButtons>();
    GameObject& loading = child(hudRoot, "Loading");
    mb->Loading = &loading;
    GameObject& bar = child(loading, "LoadingBar");
    barRect = &bar.add_component<platform::RectTransform>();
    barRect->size_delta = {400, 40};
    mb->LoadingBar = &bar;
    loading.set_active(false);
    mb->ControlsButton = &child(hudRoot, "ControlsButton");
    GameObject& handbrake = child(hudRoot, "handbrakeButton");
    handbrake.add_component<platform::RectTransform>();
    handbrakeControl = &handbrake.add_component<foundation::UIController>();
    mb->handbrakeButton = &handbrake;
    // The starting words "countdown", "km" and "money" are not numbers, so a test can tell whether
    // the loop has written a label yet.
    mb->Countdown = &text_on(child(hudRoot, "Countdown"), "countdown");
    GameObject& km = child(hudRoot, "TaximeterKM");
    kmText = &text_on(km, "km");
    mb->TaximeterKM = &km;
    GameObject& money = child(hudRoot, "TaximeterMoney");
    moneyText = &text_on(money, "money");
    mb->TaximeterMoney = &money;
    GameObject& addSecond = child(hudRoot, "AddSecondText");
    // Each of the three pop-ups is a hidden parent with a text child. The HUD gets the parent,
    // whose active flag tells whether the pop-up shows, while the fixture keeps the child's label
    // to read its words.
    secondText = &text_on(child(addSecond, "Text"));
    addSecond.set_active(false);
    mb->AddSecondText = &addSecond;
    GameObject& addCash = child(hudRoot, "AddCashText");
    cashText = &text_on(child(addCash, "Text"));
    addCash.set_active(false);
    mb->AddCashText = &addCash;
    GameObject& addXP = child(hudRoot, "AddXPText");
    xpText = &text_on(child(addXP, "Text"));
    addXP.set_active(false);
    mb->AddXPText = &addXP;
    GameObject& gameOver = child(hudRoot, "GameOver");
    mb->GameOver_Time = &text_on(child(gameOver, "GameOver_Time"));
    mb->GameOver_TotalKM = &text_on(child(gameOver, "GameOver_TotalKM"));
    mb->GameOver_TotalPay = &text_on(child(gameOver, "GameOver_TotalPay"));
    mb->GameOver_CustomerText = &text_on(child(gameOver, "GameOver_CustomerText"));
    gameOver.set_active(false);
    mb->GameOver = &gameOver;

    GameObject& map = engine.create_object("MiniMapNavigation");
    nav = &map.add_component<navigation::MiniMapNavigation>();
    for (int i = 0; i <= 5; ++i) {
      GameObject& p = child(map, "Point" + std::to_string(i));
      p.transform().set_position({0, 0, 100.0f * static_cast<float>(i)});
      nav->_points.emplace_back(&p);
      // Edges are pairs of point indices, and the first waits until i = 1 so that both of its ends
      // exist. Six points from z = 0 to z = 500 give the five edges (0, 1) to (4, 5), one straight
      // road.
      if (i > 0) nav->_edges.emplace_back(i - 1, i);
    }
    routeLine = &map.add_component<platform::LineRenderer>();

    taxiObject = &engine.create_object("Taxi");
    taxiObject->transform().set_position(layout.taxi);
    taxiObject->add_component<platform::BoxCollider>().set_size({1.8f, 1.4f, 4.4f});
    body = &taxiObject->add_component<platform::Rigidbody>();
    // The scene has no ground collider, so gravity would pull the taxi down from its starting
    // height.
    body->set_use_gravity(false);
    body->set_mass(1200);
    // Very strong angular drag damps any spin, which keeps the taxi's forward direction, used by
    // set_speed, along +Z.
    body->set_angular_drag(1e6f);
    drivetrain = &taxiObject->add_component<platform::VehicleDrivetrain>();
    // The store is new for each test, so no place saved earlier replaces layout.taxi.
    taxiObject->add_component<taxi::SavePosition>();
    GameObject& arrowObject = child(*taxiObject, "Arrow");
    arrowObject.transform().set_local_position({0, 2.5f, 0});
    guide = &arrowObject.add_component<navigation::Arrow>();
    guide->set_enabled(false);
    drivetrain->ArrowScript = guide;
    // Nothing later in build switches the taxi on again; it is handed to gm inactive, as the
    // vehicle at index 0.
    taxiObject->set_active(false);

    GameObject& features = engine.create_object("NewFeatures");
    newFeatures = &features.add_component<foundation::NewFeaturesState>();
    GameObject& language = engine.create_object("LanguageManager");
    language.add_component<foundation::LanguageManager>();

    GameObject& spots = engine.create_object("Spots");
    GameObject& systemObject = engine.create_object("PedestrianSystem");
    ps = &systemObject.add_component<taxi::PedestrianSystem>();
    ps->isFreeMod = layout.isFreeMod;
    ps->isChaptter = layout.isChaptter;
    // Spots are added in layout order, so index i in the layout is also index i in the
    // PedestrianPoss and PedestrianTargetPoss lists.
    for (Vec3 p : layout.customers) {
      GameObject& s = child(spots, "CustomerSpot");
      s.transform().set_position(p);
      ps->PedestrianPoss.emplace_back(&s);
    }
    for (Vec3 p : layout.destinations) {
      GameObject& s = child(spots, "DestinationSpot");
      s.transform().set_position(p);
      ps->PedestrianTargetPoss.emplace_back(&s);
    }
    ps->PedestrianModels = taxi::CustomerFigures::Templates();
    ps->PedestrianPlacePrefab = taxi::DestinationMarker::Template();

    GameObject& managerObject = engine.create_object("GameManager");
    gm = &managerObject.add_component<foundation::GameManager>();
    gm->Vehicles = {taxiObject};
    gm->PS = ps;
    gm->FirstSelectSteerPanel = &engine.create_object("FirstSelectSteerPanel");
    gm->FirstDiaglog = &engine.create_object("FirstDiaglog");
    platform::SecurePrefs::SetInt(foundation::keys::SelectedCar, 0);

    engine.end_build();
  }

  // --- Driving the taxi ------------------------------------------------------------------------
  void place_taxi(Vec3 p) { body->set_position(p); }
  // Replaces the whole velocity, so a speed of 0 also removes sideways and vertical motion.
  void set_speed(float forward) { body->set_velocity(taxiObject->transform().forward() * forward); }
  Vec3 taxi_position() const { return taxiObject->transform().position(); }

  void frames(int n) { testing_support::run_frames(engine, n, kFrame); }
  // Whole frames covering `seconds` of game time.
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  // Moves the taxi along +Z by `units`, `step` a frame. Its speed stays 0, so the path is exactly
  // what the taximeter measures; a stop near the target on the way starts a loading.
  void drive_forward(float units, float step = 2) {
    set_speed(0);
    // The last step is cut to what remains: 5 units at step 2 take three frames of 2, 2 and 1. The
    // small threshold keeps a rounding remainder from costing an extra frame.
    while (units > 1e-4f) {
      const float d = std::min(step, units);
      place_taxi(taxi_position() + Vec3{0, 0, d});
      frames(1);
      units -= d;
    }
  }

  // Stops beside the waiting customer and waits out the pick-up (3 s of loading and a frame).
  void pick_up() {
    set_speed(0);
    // Loading takes 150 frames of 0.02 s, and the extra 0.1 s adds five more as a margin. A failed
    // ASSERT leaves only this helper, so the calling test carries on.
    seconds(taxi::PedestrianSystem::kLoadingSeconds + 0.1f);
    ASSERT_TRUE(ps->MusteriAlindimi);
  }

  // Waits, stopped, until the customer aboard has been delivered (at most `limit` seconds).
  void deliver(float limit = 6) {
    set_speed(0);
    const int before = ps->CustomerCount;
    // Stops at the first frame that raises the count, so the caller sees the state right after
    // delivery. The limit of 6 s allows about 300 frames.
    for (int i = 0; i < static_cast<int>(limit / kFrame) && ps->CustomerCount == before; ++i) frames(1);
    ASSERT_EQ(ps->CustomerCount, before + 1);
  }

  // Runs, stopped, until the loading under way is one frame from its end, then runs that frame
  // with `left` seconds on the countdown.
  void finish_loading_with(float left) {
    set_speed(0);
    for (int i = 0; i < 500; ++i) {
      // loadingValue runs from 0 to 1 over 3 s, so a frame adds 0.02 / 3, about 0.0067. The loop
      // breaks once one more such step would pass 1, for example at 0.995.
      if (ps->startLoading && !ps->isLoadingFinished && ps->loadingValue + kFrame / 3 > 1) break;
      frames(1);
    }
    // The coming frame takes 0.02 s off the countdown, so that much is added first: for left = 5
    // it is set to 5.02 and reads 5 when the loading ends.
    ps->CountdownStarting = left + kFrame;
    frames(1);
  }

  GameObject* figure() const { return ps->Pedestrian_Model.get(); }
  // Reads the object's own flag, not its parents', so a child of a hidden panel can still count as
  // showing.
  static bool showing(const platform::Ref<GameObject>& o) {
    const GameObject* g = o.get();
    return g && g->active_self();
  }
  static std::string text(const platform::Ref<Text>& t) {
    const Text* label = t.get();
    return label ? label->text : "<none>";
  }
  // World position of a referenced object; far away when it is gone.
  static Vec3 position_of(const platform::Ref<GameObject>& o) {
    const GameObject* g = o.get();
    return g ? g->transform().position() : Vec3{1e9f, 1e9f, 1e9f};
  }
  // A missing object gives -1, which differs from a figure shrunk to 0. Only x is read, so uneven
  // scaling goes unnoticed.
  static float scale_of(const platform::Ref<GameObject>& o) {
    const GameObject* g = o.get();
    return g ? g->transform().local_scale().x : -1;
  }
  // Moves the current customer's address (the scene's spot itself).
  void move_destination(Vec3 p) {
    GameObject* g = ps->Pedestrian_Place.get();
    ASSERT_NE(g, nullptr);
    g->transform().set_position(p);
  }
  float bar_width() const { return barRect->size().x; }

  // Members are destroyed in reverse order, so the directory outlasts the engine.
  testing_support::TempDir dir;
  platform::Engine engine;
  RecordingBridge bridge;

  // These pointers do not own anything: the engine's objects do, so they must not be used after
  // their object is destroyed.
  foundation::MobileButtons* mb = nullptr;
  platform::RectTransform* barRect = nullptr;
  foundation::UIController* handbrakeControl = nullptr;
  Text* kmText = nullptr;
  Text* moneyText = nullptr;
  Text* secondText = nullptr;
  Text* cashText = nullptr;
  Text* xpText = nullptr;
  navigation::MiniMapNavigation* nav = nullptr;
  platform::LineRenderer* routeLine = nullptr;
  GameObject* taxiObject = nullptr;
  platform::Rigidbody* body = nullptr;
  platform::VehicleDrivetrain* drivetrain = nullptr;
  navigation::Arrow* guide = nullptr;
  foundation::NewFeaturesState* newFeatures = nullptr;
  taxi::PedestrianSystem* ps = nullptr;
  foundation::GameManager* gm = nullptr;
};

}  // namespace taxi_test
