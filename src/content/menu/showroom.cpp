/*
 * Loads the car catalogue, builds the stage with its lights, and places car models on it according
 * to the saved selection, ownership, colours and driver's name. build_showroom sets up the hall
 * and the camera, with the selected car if asked; build_showroom_cars makes a hidden model for
 * each catalogue entry. Both get their cars from standing_car, which reads the saved values once,
 * while building. StageCar then decides which of the ready models is visible, by matching their
 * index in CarModels against the saved car number.
 */
#include "content/menu/showroom.hpp"

#include <string>
#include <vector>

#include "career/main_menu_manager.hpp"
#include "content/cars/car_model.hpp"
#include "driving/axis_car_controller.hpp"
#include "foundation/car_catalogue.hpp"
#include "foundation/car_paint.hpp"
#include "foundation/car_plate.hpp"
#include "foundation/game_settings_instance_org.hpp"
#include "foundation/layers.hpp"
#include "foundation/saved_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/prefs/secure_prefs.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/vehicle/vehicle_sound.hpp"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Quat;
using platform::Vec3;

// Reads cars.txt afresh on each call; if that fails, the error is logged and the built-in fallback
// list is used, so the menu still has a car to show.
std::vector<foundation::Car_Features> catalogue() {
  foundation::CarCatalogueResult r = foundation::load_car_catalogue(std::string(TAXISHIFT_ASSET_DIR) + "/cars.txt");
  if (r.ok()) return r.cars;
  platform::log("Showroom: " + r.error + "; using the starter car only");
  return foundation::fallback_car_catalogue();
}

GameObject& solid(const char* name, std::shared_ptr<platform::Mesh> mesh, Color colour, Vec3 at) {
  GameObject& o = platform::create_object(name);
  o.transform().set_position(at);
  o.add_component<platform::MeshRenderer>(std::move(mesh), platform::Material::create(colour));
  return o;
}

void hall() {
  platform::RenderSettings::reset();
  platform::RenderSettings::set_ambient_light({0.5f, 0.5f, 0.56f, 1});
  platform::RenderSettings::set_fog(true);
  platform::RenderSettings::set_fog_color({0.1f, 0.11f, 0.14f, 1});
  // The fog begins at 14 and is full at 40: the car, 8.4 in front of the camera, stays clear,
  // while the floor's edge, 40 from the centre, fades out.
  platform::RenderSettings::set_fog_distances(14, 40);
  platform::RenderSettings::set_sky({0.06f, 0.07f, 0.1f, 1}, {0.12f, 0.13f, 0.17f, 1}, {0.08f, 0.08f, 0.09f, 1});

  solid("Floor", platform::Mesh::plane(80, 80, 8), Color::rgba8(42, 45, 52), {0, 0, 0});
  // The car rests on its springs on the stage.
  GameObject& ground = platform::create_object("FloorCollider");
  // The collider's top lies at 0.03 + 0.1 / 2 = 0.08, level with the stage's top at 0.04 + 0.08 /
  // 2. Moving one without the other would make the car float or sink.
  ground.transform().set_position({0, 0.03f, 0});
  ground.add_component<platform::BoxCollider>().set_size({80, 0.1f, 80});
  solid("Stage", platform::Mesh::cylinder(4.2f, 0.08f, 48), Color::rgba8(74, 78, 88), {0, 0.04f, 0});
  // Wider than the stage, but its top is at 0.05 against 0.08, so it shows as a ring around the
  // stage's foot.
  solid("StageRim", platform::Mesh::cylinder(4.4f, 0.05f, 48), Color::rgba8(255, 196, 0), {0, 0.025f, 0});
  // The wall stops a showroom camera that backs into it.
  solid("BackWall", platform::Mesh::box({30, 8, 0.4f}), Color::rgba8(30, 33, 40), {0, 4, 9})
      .add_component<platform::BoxCollider>()
      .set_size({30, 8, 0.4f});

  GameObject& key = platform::create_object("KeyLight");
  key.transform().set_rotation(Quat::euler(50, -30, 0));
  key.add_component<platform::Light>().set_shadows(true);
  GameObject& fill = platform::create_object("FillLight");
  fill.transform().set_rotation(Quat::euler(35, 140, 0));
  auto& fill_light = fill.add_component<platform::Light>();
  fill_light.set_intensity(0.45f);
  fill_light.set_color(Color::rgba8(170, 190, 255));
}

// Keeps the settings object of the run (the first one made is kept; this copy then goes).
void settings_object(const std::vector<foundation::Car_Features>& cars) {
  platform::create_object("GameSettingsInstanceOrg").add_component<foundation::GameSettingsInstanceOrg>().Cars = cars;
}

// `id` must be a valid index into `cars`, as the lookup below is unchecked: showroom_car corrects
// the saved number first, and build_showroom_cars counts through the list.
ShowroomCarParts standing_car(const std::vector<foundation::Car_Features>& cars, int id,
                              const std::string& name_of_object) {
  GameObject& car = platform::create_object(name_of_object);
  car.transform().set_position_and_rotation({0, 0.15f, 0}, Quat::euler(0, 215, 0));
  CarModel parts = build_car_model(car, cars[static_cast<std::size_t>(id)], id);
  if (auto* input = car.get_component<driving::AxisCarController>()) input->set_enabled(false);
  if (auto* sound = car.get_component<platform::VehicleSound>()) sound->set_enabled(false);
  // The plates carry the driver's name, as in a play; a first run is named as the menu will.
  const std::string name = platform::SecurePrefs::GetString(foundation::keys::PlayerName);
  if (auto* plate = car.get_component<foundation::CarPlate>()) {
    plate->SetPlateText(name.empty() ? career::MainMenuManager::kFirstRunName : name);
  }
  // The guide arrow points the way in a play; on the stage it would only hide the car.
  if (GameObject* arrow = car.find_child("Arrow")) arrow->set_active(false);
  // A car not owned shows the default colour, whatever name is stored for it.
  const bool owned = platform::SecurePrefs::GetInt(foundation::keys::PurchasedCar(id)) == 1;
  const Color paint =
      owned ? foundation::CarPaint::ColorFor(platform::SecurePrefs::GetString(foundation::keys::Color_Car(id)),
                                             foundation::GameSettingsInstanceOrg::kDefaultCarColor)
            : foundation::GameSettingsInstanceOrg::kDefaultCarColor;
  // Both parts take the same paint. A missing part, renderer or material is passed over, so a
  // model without a logo still gets its body painted.
  for (const char* part : {car_parts::Body, car_parts::TaxiLogo}) {
    GameObject* p = car.find_child(part);
    auto* r = p ? p->get_component<platform::MeshRenderer>() : nullptr;
    if (auto m = r ? r->material() : nullptr) m->set_color("_Color", paint);
  }
  return {&car, parts};
}

GameObject& showroom_car(const std::vector<foundation::Car_Features>& cars) {
  int id = platform::SecurePrefs::GetInt(foundation::keys::SelectedCar);
  // A saved number outside the catalogue, for example 7 with five cars, falls back to the first
  // car.
  if (id < 0 || static_cast<std::size_t>(id) >= cars.size()) id = 0;
  return *standing_car(cars, id, "ShowroomCar").root;
}

}  // namespace

Showroom build_showroom(float camera_side, bool with_car) {
  std::vector<foundation::Car_Features> cars = catalogue();
  settings_object(cars);
  hall();
  Showroom s;
  if (with_car) s.car = &showroom_car(cars);
  GameObject& cam = platform::create_object("Main Camera");
  cam.set_tag("MainCamera");
  cam.transform().set_position({camera_side, 2.3f, -8.4f});
  // The look point moves aside by 0.55 of the camera's offset: with camera_side 2 the camera
  // stands at x 2 and looks at x 1.1, which leaves the car, at x 0, left of the picture's centre.
  // With 0 the car is in the middle.
  cam.transform().look_at({camera_side * 0.55f, 0.75f, 0});
  auto& camera = cam.add_component<platform::Camera>();
  camera.set_field_of_view(42);
  camera.set_far_clip_plane(120);
  camera.set_culling_mask(
      ~(foundation::layer_bit(foundation::layers::MiniMap) | foundation::layer_bit(foundation::layers::UI)));
  s.camera = &cam;
  return s;
}

std::vector<ShowroomCarParts> build_showroom_cars() {
  const std::vector<foundation::Car_Features> cars = catalogue();
  std::vector<ShowroomCarParts> models;
  for (std::size_t id = 0; id < cars.size(); ++id) {
    ShowroomCarParts car = standing_car(cars, static_cast<int>(id), "ShowroomCar" + std::to_string(id));
    // Hidden as soon as it is built, since all the models stand on the same spot.
    car.root->set_active(false);
    models.push_back(car);
  }
  return models;
}

// Acts only on a frame where the garage has gone from open to closed; while it is open or stays
// closed, the models are left as they are. This needs CarModels in catalogue order, because the
// index is compared with the saved number.
void StageCar::on_late_update() {
  GameObject* garage = GarageModel.get();
  // An unset garage counts as closed.
  const bool open = garage && garage->active_self();
  if (!open && garage_was_open_) {
    const int selected = platform::SecurePrefs::GetInt(foundation::keys::SelectedCar);
    for (std::size_t id = 0; id < CarModels.size(); ++id) {
      if (GameObject* car = CarModels[id].get()) car->set_active(static_cast<int>(id) == selected);
    }
  }
  // Stored after the test; stored before it, the change from open to closed would never be seen.
  garage_was_open_ = open;
}

}  // namespace content
