#include "content/play/play_scene.hpp"

#include <memory>
#include <string>
#include <vector>

#include "content/cars/car_model.hpp"
#include "content/hud/play_hud.hpp"
#include "content/play/play_follow_camera.hpp"
#include "foundation/car_catalogue.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/game_settings_instance_org.hpp"
#include "foundation/language_manager.hpp"
#include "foundation/layers.hpp"
#include "foundation/mobile_buttons.hpp"
#include "navigation/mini_map_camera.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/render_texture.hpp"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Quat;
using platform::Vec3;

namespace {

constexpr int kPlayCarCount = 10;

std::vector<foundation::Car_Features> car_catalogue() {
  foundation::CarCatalogueResult r = foundation::load_car_catalogue(std::string(TAXISHIFT_ASSET_DIR) + "/cars.txt");
  if (r.ok()) return r.cars;
  platform::log("Play scene: " + r.error + "; using the starter car only");
  return foundation::fallback_car_catalogue();
}

void build_sky() {
  platform::RenderSettings::reset();
  platform::RenderSettings::set_ambient_light(Color{0.5f, 0.53f, 0.58f, 1});
  platform::RenderSettings::set_sky(Color{0.28f, 0.5f, 0.85f, 1}, Color{0.8f, 0.87f, 0.94f, 1},
                                    Color{0.42f, 0.43f, 0.44f, 1});
  platform::RenderSettings::set_fog(true);
  platform::RenderSettings::set_fog_color(Color{0.78f, 0.85f, 0.92f, 1});
  platform::RenderSettings::set_fog_distances(90, 420);
  GameObject& sun = platform::create_object("Directional Light");
  sun.transform().set_rotation(Quat::euler(48, -35, 0));
  auto& light = sun.add_component<platform::Light>();
  light.set_color(Color{1, 0.96f, 0.88f, 1});
  light.set_intensity(1.05f);
}

GameObject& build_main_camera() {
  GameObject& cam = platform::create_object("Main Camera");
  cam.set_tag("MainCamera");
  auto& camera = cam.add_component<platform::Camera>();
  camera.set_field_of_view(60);
  camera.set_near_clip_plane(0.3f);
  camera.set_far_clip_plane(600);
  camera.set_culling_mask(~(foundation::layer_bit(foundation::layers::MiniMap) |
                            foundation::layer_bit(foundation::layers::UI)));
  cam.add_component<PlayFollowCamera>();
  return cam;
}

// A top-down camera over the taxi drawing into the HUD's minimap picture, without fog.
void build_mini_map_camera(const PlayHud& hud) {
  GameObject& o = platform::create_object("MiniMapCamera");
  o.transform().set_position({0, 150, 0});
  o.transform().set_rotation(Quat::euler(90, 0, 0));
  auto& camera = o.add_component<platform::Camera>();
  camera.set_orthographic(true);
  camera.set_orthographic_size(70);
  camera.set_near_clip_plane(1);
  camera.set_far_clip_plane(400);
  camera.set_depth(-1);
  camera.set_clear_flags(platform::Camera::ClearFlags::SolidColor);
  camera.set_background_color(Color{0.2f, 0.22f, 0.25f, 1});
  camera.set_culling_mask(~(foundation::layer_bit(foundation::layers::UI) |
                            foundation::layer_bit(foundation::layers::Pedestrian)));
  auto texture = platform::RenderTexture::create(256, 256);
  camera.set_target_texture(texture);
  if (hud.miniMapView) hud.miniMapView->texture = texture->handle();
  auto& mini = o.add_component<navigation::MiniMapCamera>();
  camera.add_render_callbacks(
      mini, [](platform::Camera&) { platform::RenderSettings::set_fog(false); },
      [](platform::Camera&) { platform::RenderSettings::set_fog(true); });
}

}  // namespace

void build_play_scene(platform::Scene&, const PlaySceneSettings& settings) {
  (void)settings;
  build_sky();
  std::vector<foundation::Car_Features> cars = car_catalogue();

  GameObject& managers = platform::create_object("GameManager");
  auto& gm = managers.add_component<foundation::GameManager>();
  gm.Test_GameSettingsInstancePrefab = [cars](GameObject& o) {
    o.add_component<foundation::GameSettingsInstanceOrg>().Cars = cars;
  };
  auto& mb = platform::create_object("MobileButtons").add_component<foundation::MobileButtons>();
  auto& lm = platform::create_object("LanguageManager").add_component<foundation::LanguageManager>();

  gm.TrafficSystemPelo = &platform::create_object("TrafficSystemPelo");
  gm.TrafficSystemReady = &platform::create_object("TrafficSystemReady");

  GameObject& vehicles = platform::create_object("Vehicles");
  for (int i = 0; i < kPlayCarCount; ++i) {
    // A car the catalogue does not list drives like the last one it does, so that any selected
    // index shows a car.
    const foundation::Car_Features& record = cars[static_cast<std::size_t>(std::min<int>(i, static_cast<int>(cars.size()) - 1))];
    GameObject& car = platform::create_object("Car" + std::to_string(i), &vehicles.transform());
    build_car_model(car, record, i);
    gm.Vehicles.push_back(&car);
  }

  GameObject& camera = build_main_camera();
  mb.MainCamera = &camera;
  PlayHud hud = build_play_hud(mb, gm, lm);
  build_mini_map_camera(hud);
}

}  // namespace content
