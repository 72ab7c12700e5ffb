/*
 * Assembles a whole play scene in one pass, each step using what the earlier ones made. The
 * generated city gives the taxi's start, the map's extent and the customer spots; the catalogue
 * gives the cars their records. The game manager collects the cars in Vehicles, and that list then
 * feeds the tuning, controls, save positions and traffic rules. The HUD is built after the
 * managers and the camera, and the wiring steps come after it because they attach to its widgets.
 * The chapter setting adds its own HUD and the challenge race.
 */
#include "content/play/play_scene.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/cars/car_model.hpp"
#include "content/city/city_builder.hpp"
#include "content/city/city_generator.hpp"
#include "content/hud/chapter_hud.hpp"
#include "content/hud/hud_fit.hpp"
#include "content/hud/play_hud.hpp"
#include "content/play/car_equipment.hpp"
#include "content/play/challenge_race.hpp"
#include "content/play/play_follow_camera.hpp"
#include "content/play/play_tuning_setup.hpp"
#include "content/play/traffic_rules.hpp"
#include "driving/axis_car_controller.hpp"
#include "driving/dr_object.hpp"
#include "driving/ui_steering_wheel_controller.hpp"
#include "foundation/car_catalogue.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/game_settings_instance_org.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/layers.hpp"
#include "foundation/mobile_buttons.hpp"
#include "foundation/unsaved_progress_notice.hpp"
#include "navigation/navigation_builders.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/ui/raw_image.hpp"
#include "taxi/pedestrian_system.hpp"
#include "taxi/taxi_builders.hpp"

namespace content {

using platform::GameObject;
using platform::Quat;
using platform::Vec3;

namespace {

constexpr int kPlayCarCount = 10;
// Cars start a little above the road and settle onto their springs.
constexpr float kCarDropHeight = 0.1f;

// A catalogue that fails to load is logged and replaced by the fallback list, so the scene is
// still built.
std::vector<foundation::Car_Features> car_catalogue() {
  foundation::CarCatalogueResult r = foundation::load_car_catalogue(std::string(TAXISHIFT_ASSET_DIR) + "/cars.txt");
  if (r.ok()) return r.cars;
  platform::log("Play scene: " + r.error + "; using the starter car only");
  return foundation::fallback_car_catalogue();
}

GameObject& build_main_camera() {
  GameObject& cam = platform::create_object("Main Camera");
  cam.set_tag("MainCamera");
  auto& camera = cam.add_component<platform::Camera>();
  camera.set_field_of_view(60);
  camera.set_near_clip_plane(0.3f);
  camera.set_far_clip_plane(600);
  // The inverted mask draws all layers but two, so minimap markers and UI objects do not show up
  // in the driving view.
  camera.set_culling_mask(
      ~(foundation::layer_bit(foundation::layers::MiniMap) | foundation::layer_bit(foundation::layers::UI)));
  cam.add_component<PlayFollowCamera>();
  return cam;
}

// The HUD's wheel and lever get the components that turn fingers into steering and a gear side,
// and every car's input reads the wheel. The car's equipment lives on "NewFeatures",
// whose grip brake holds the car for the first seconds of a play.
void wire_driving_controls(const PlayHud& hud, const foundation::MobileButtons& buttons,
                           const std::vector<platform::Ref<GameObject>>& cars) {
  wire_car_equipment(hud, buttons, cars);

  // One wheel component serves all the cars. Without a wheel in the HUD it stays null, and each
  // car's SteerController is set to null.
  driving::UISteeringWheelController* wheel = nullptr;
  if (hud.steeringWheel) wheel = &hud.steeringWheel->add_component<driving::UISteeringWheelController>();
  for (const platform::Ref<GameObject>& car : cars) {
    GameObject* c = car.get();
    if (auto* input = c ? c->get_component<driving::AxisCarController>() : nullptr) input->SteerController = wheel;
  }
  if (hud.lever) {
    auto& lever = hud.lever->game_object().add_component<driving::DR_Object>();
    lever.TopPos = hud.leverTopPos;
    lever.BottomPos = hud.leverBottomPos;
    // The handler outlives this function, so it holds a Ref to the lever's component and checks it
    // on each click.
    platform::Ref<driving::DR_Object> ref = &lever;
    hud.lever->on_click.add_listener([ref] {
      if (driving::DR_Object* l = ref.get()) l->ChangeDir();
    });
  }
}

}  // namespace

void build_play_scene(platform::Scene&, const PlaySceneSettings& settings) {
  CityLayout layout = generate_city(kDefaultCitySeed);
  CityObjects city = build_city(layout);
  std::vector<foundation::Car_Features> cars = car_catalogue();

  GameObject& managers = platform::create_object("GameManager");
  auto& gm = managers.add_component<foundation::GameManager>();
  // The lambda owns a copy of the records, so it can still run after this function has returned
  // and its local list is gone.
  gm.Test_GameSettingsInstancePrefab = [cars](GameObject& o) {
    o.add_component<foundation::GameSettingsInstanceOrg>().Cars = cars;
  };
  auto& mb = platform::create_object("MobileButtons").add_component<foundation::MobileButtons>();
  auto& lm = platform::create_object("LanguageManager").add_component<foundation::LanguageManager>();

  gm.TrafficSystemPelo = &platform::create_object("TrafficSystemPelo");
  gm.TrafficSystemReady = &platform::create_object("TrafficSystemReady");

  GameObject& vehicles = platform::create_object("Vehicles");
  // With four records, Car0 to Car3 use records 0 to 3 and Car4 to Car9 all use record 3, while
  // each still passes its own i to build_car_model. The list must hold at least one record.
  for (int i = 0; i < kPlayCarCount; ++i) {
    // A car the catalogue does not list drives like the last one it does, so that any selected
    // index shows a car.
    const foundation::Car_Features& record =
        cars[static_cast<std::size_t>(std::min<int>(i, static_cast<int>(cars.size()) - 1))];
    GameObject& car = platform::create_object("Car" + std::to_string(i), &vehicles.transform());
    // All the cars get the same start pose, turned only about the vertical axis.
    car.transform().set_position_and_rotation(layout.taxi_start.position + Vec3{0, kCarDropHeight, 0},
                                              Quat::euler(0, layout.taxi_start.yaw, 0));
    build_car_model(car, record, i);
    // Cars are added in index order, so Vehicles[i] is the object named "Car" plus i; code that
    // looks a car up by index relies on this.
    gm.Vehicles.push_back(&car);
  }
  build_play_tuning(gm.Vehicles);

  GameObject& camera = build_main_camera();
  // Set before the HUD is built, so that build_play_hud receives a registry that already knows its
  // camera.
  mb.MainCamera = &camera;
  PlayHud hud = build_play_hud(mb, gm, lm);
  if (settings.isChaptter) build_chapter_hud(hud, mb, gm);
  foundation::build_unsaved_progress_notice([](GameObject& frame) { frame.add_component<HudFit>(); });
  wire_driving_controls(hud, mb, gm.Vehicles);
  navigation::MiniMapView mini = navigation::build_minimap_camera(layout.extent);
  if (hud.miniMapView) {
    // The raw image shows the texture the minimap camera draws into, and is enabled only once it
    // has that texture.
    hud.miniMapView->texture = mini.texture->handle();
    hud.miniMapView->set_enabled(true);
  }

  for (const platform::Ref<GameObject>& car : gm.Vehicles) {
    if (GameObject* c = car.get()) taxi::add_save_position(*c);
  }
  build_traffic_rules(city, hud, gm.Vehicles, settings);
  // The pedestrians use the spots of the city built above, and the manager keeps a pointer to
  // their system.
  gm.PS = &taxi::build_pedestrian_system(city.customer_spots, city.destination_spots, settings.isFreeMod,
                                         settings.isChaptter);
  // Comes after the HUD, since the race hangs its displays on the HUD's frame and orbit area.
  if (settings.isChaptter) build_challenge_race(hud);
}

}  // namespace content
