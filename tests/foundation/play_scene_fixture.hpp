/*
 * Wires a GameManager to a small scene whose collaborators record the calls they receive. SetUp
 * opens a fresh preference store and only registers the scenes; nothing is built until Start loads
 * PlayScenes, so a test can write preferences or set extra in between. Build then creates the
 * objects and hands them to the manager. Tests drive the scene with frame, seconds and press_back,
 * and read the results from the manager's references and the recorders' public fields.
 */
#pragma once
// A small play scene around a GameManager, built by a scene builder and loaded through the real
// engine: three cars, the HUD objects the manager drives, a language manager, the car-features
// flags, a recording customer system and camera. Saved state lives in a temporary folder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/advert_bridge.hpp"
#include "foundation/car_plate.hpp"
#include "foundation/driving_camera.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/game_settings_instance_org.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/new_features_state.hpp"
#include "foundation/play_stats.hpp"
#include "foundation/secure_store.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/quality.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "support/test_engine.hpp"

namespace foundation_test {

using platform::GameObject;

// Stores the names of cars rather than references, so the record can still be read after a car is
// destroyed.
class RecordingStats : public foundation::PlayStats {
 public:
  void SetPlayerCar(GameObject& car) override { cars.push_back(car.name()); }
  void statsSave() override { ++saves; }
  std::vector<std::string> cars;
  int saves = 0;
};

class RecordingCamera : public foundation::DrivingCamera {
 public:
  // Publishes the recorder as the shared camera when the component is created. Build never assigns
  // it to the manager, so instance is the link to it.
  void on_create() override { instance = this; }
  void SetPlayerCar(GameObject& car) override { cars.push_back(car.name()); }
  // One entry per call, in order, so a test can check both how often the view changed and which
  // view was asked for.
  void ChangeCamera(bool first) override { changes.push_back(first); }
  std::vector<std::string> cars;
  std::vector<bool> changes;
};

// Only the four requests overridden here are recorded, in call order across all four.
class RecordingBridge : public foundation::AdvertBridge {
 public:
  void ButtonClickAD() override { calls.push_back("ButtonClickAD"); }
  void PauseAD() override { calls.push_back("PauseAD"); }
  void WinLoseAD() override { calls.push_back("WinLoseAD"); }
  void VideoAD2() override { calls.push_back("VideoAD2"); }
  std::vector<std::string> calls;
};

class PlaySceneTest : public ::testing::Test {
 protected:
  static constexpr int kCars = 3;

  // If either store fails to open, the ASSERT ends SetUp and GoogleTest skips the test body, while
  // TearDown still runs.
  void SetUp() override {
    platform::Log::set_stderr_enabled(false);
    ASSERT_TRUE(platform::Prefs::open(dir.path()));
    ASSERT_TRUE(foundation::SecureStore::Init());
    // Quality and volume are set through static calls, not through this fixture's engine, so they
    // are put at known values in case an earlier test changed them.
    platform::QualitySettings::set_level(1);
    platform::AudioListener::set_volume(1);
    foundation::AdvertBridge::set_instance(&bridge);
    // Calls the virtual Build at load time, so a derived fixture can supply a different scene
    // under the same name.
    engine.register_scene("PlayScenes", 2, [this](platform::Scene&) { Build(); });
    engine.register_scene("Garage", 1, [](platform::Scene&) { platform::create_object("GarageRoot"); });
  }

  void TearDown() override {
    // Must happen before the fixture is destroyed, because bridge is a member and the shared
    // pointer would outlive it.
    foundation::AdvertBridge::set_instance(nullptr);
    platform::Prefs::close();
    platform::Log::set_stderr_enabled(true);
  }

  // Loads the play scene and runs its first frame.
  void Start() {
    ASSERT_TRUE(engine.load_scene_now("PlayScenes"));
    frame();
  }
  void frame() { engine.run_frame(1.0f / 60.0f); }
  void seconds(double s) { testing_support::run_seconds(engine, s); }
  // The press and the release each get their own frame. Fed together before one frame, the key
  // would already be up when the scene first looked at it. One call therefore advances two frames,
  // about 0.033 s.
  void press_back() {
    engine.input().feed_key("Escape", true);
    frame();
    engine.input().feed_key("Escape", false);
    frame();
  }

  static GameObject& make(const std::string& name, GameObject* parent = nullptr) {
    return platform::create_object(name, parent ? &parent->transform() : nullptr);
  }
  // Reads the object's own flag and ignores its parents, so a control under the inactive Controls
  // object can still count as shown. An empty reference counts as hidden.
  static bool shown(const platform::Ref<GameObject>& o) {
    const GameObject* g = o.get();
    return g && g->active_self();
  }
  // The object behind a scene reference; a test that finds it gone fails there.
  template <class T>
  static T& of(const platform::Ref<T>& r) {
    T* p = r.get();
    if (!p) throw std::runtime_error("scene reference is empty");
    return *p;
  }
  // The same check for raw pointers, such as a component lookup: null becomes an exception, which
  // GoogleTest reports as a failure of that test instead of a crash.
  template <class T>
  static T& of(T* p) {
    if (!p) throw std::runtime_error("missing object or component");
    return *p;
  }
  static platform::Color32 rgb(platform::Color c) { return platform::Color32::from(c); }

  // Reassigns the fixture's pointers on each load of PlayScenes, so pointers that a test copied
  // from an earlier load must not be used afterwards.
  virtual void Build() {
    GameObject& hud = make("HUD");
    mb = &hud.add_component<foundation::MobileButtons>();
    GameObject& xp = make("AddXPText", &hud);
    xpText = &make("AddXPText_Text", &xp).add_component<platform::Text>();
    xp.set_active(false);
    mb->AddXPText = &xp;

    lm = &make("LanguageManager").add_component<foundation::LanguageManager>();
    lm->Pause_Title = &make("Pause_Title").add_component<platform::Text>();
    features = &make("NewFeatures").add_component<foundation::NewFeaturesState>();
    stats = &make("PedestrianSystem").add_component<RecordingStats>();
    camera = &make("CarCamera").add_component<RecordingCamera>();

    GameObject& gmObject = make("GameManager");
    gm = &gmObject.add_component<foundation::GameManager>();
    gm->PS = stats;
    // The prefab is a function: the settings component is added only when somebody calls it with
    // an object, not while the scene is built.
    gm->Test_GameSettingsInstancePrefab = [](GameObject& o) { o.add_component<foundation::GameSettingsInstanceOrg>(); };
    // Vehicles keeps index order, so Vehicles[2] is the object named Car2.
    for (int i = 0; i < kCars; ++i) gm->Vehicles.emplace_back(&MakeCar(i));
    gm->TrafficSystemReady = &make("TrafficSystemReady");
    gm->TrafficSystemPelo = &make("TrafficSystemPelo");
    gm->LoadingMenu = &make("LoadingMenu");
    gm->LoadingMenu->set_active(false);
    gm->FirstSelectSteerPanel = &make("FirstSelectSteerPanel");
    gm->FirstDiaglog = &make("FirstDiaglog");
    gm->PausePanel = &make("PausePanel");
    gm->Pause_Control1 = &make("Pause_Control1").add_component<platform::Image>();
    gm->Pause_Control2 = &make("Pause_Control2").add_component<platform::Image>();
    gm->Pause_Control3 = &make("Pause_Control3").add_component<platform::Image>();
    gm->Pause_Sound = &make("Pause_Sound").add_component<platform::Image>();
    gm->Pause_SoundText = &make("Pause_SoundText").add_component<platform::Text>();
    GameObject& controls = make("Controls");
    // The five controls below hang under this object, so activating it reveals them as a group.
    controls.set_active(false);
    gm->Controls = &controls;
    gm->Control_Right = &make("Control_Right", &controls);
    gm->Control_Left = &make("Control_Left", &controls);
    gm->Control_Handbrake = &make("Control_Handbrake", &controls);
    gm->Control_HandbrakeLeft = &make("Control_HandbrakeLeft", &controls);
    gm->Control_SteeringWheel = &make("Control_SteeringWheel", &controls);
    gm->XPText = &make("XPText").add_component<platform::Text>();
    GameObject& dialog = make("PedestrianDialog");
    gm->PedestrianDialog = &dialog;
    gm->PedestrianText = &make("PedestrianText", &dialog).add_component<platform::Text>();
    gm->PedestrianImage = &make("PedestrianImage", &dialog).add_component<platform::Image>();
    gm->PedestrianAvatarSpritePlayer = platform::Sprite::solid("driver", 4, 4, {1, 2, 3, 255});
    // Runs last, when gm and the other pointers are set, so the extra content can use them. The
    // check is needed because calling an empty std::function throws.
    if (extra) extra();
  }

  GameObject& MakeCar(int i) {
    GameObject& car = make("Car" + std::to_string(i));
    // Created once per car: Body and Taxi_Logo are given the same material, while another car gets
    // a different one.
    auto material = platform::Material::create();
    for (const char* part : {"Body", "Taxi_Logo"}) {
      make(part, &car).add_component<platform::MeshRenderer>(platform::Mesh::box(), material);
    }
    auto& plate = car.add_component<foundation::CarPlate>();
    plate.FrontPlate = &make("FrontPlate", &car).add_component<platform::TextMesh>();
    plate.BackPlate = &make("BackPlate", &car).add_component<platform::TextMesh>();
    return car;
  }

  // Members are destroyed in reverse order, so the engine and its scene go before the temporary
  // folder is removed.
  testing_support::TempDir dir;
  platform::Engine engine;
  RecordingBridge bridge;
  std::function<void()> extra;  // more scene content for one test

  // Null until Build has run, and not owned by the fixture: the components belong to objects in
  // the scene.
  foundation::GameManager* gm = nullptr;
  foundation::MobileButtons* mb = nullptr;
  foundation::LanguageManager* lm = nullptr;
  foundation::NewFeaturesState* features = nullptr;
  RecordingStats* stats = nullptr;
  RecordingCamera* camera = nullptr;
  platform::Text* xpText = nullptr;
};

}  // namespace foundation_test
