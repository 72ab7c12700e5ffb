#include "content/play/driving_camera_rig.hpp"

#include <string>

#include "cameras/camera_dinamic.hpp"
#include "cameras/camera_settings.hpp"
#include "cameras/car_camera.hpp"
#include "cameras/fog_layer.hpp"
#include "cameras/ui_smooth_rotator.hpp"
#include "content/cars/car_geometry.hpp"
#include "content/cars/car_model.hpp"
#include "content/cars/car_shape.hpp"
#include "content/play/cabin_interior.hpp"
#include "foundation/layers.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace content {

using platform::GameObject;

namespace {

// Our cars' origin is on the ground: the chase looks at the middle of the body from high enough
// that the near clipping plane never cuts the road in front of the camera, and the finger orbit
// stays above the street.
constexpr float kChaseDistance = 6.5f;
constexpr float kChaseHeight = 2.6f;
constexpr float kChaseLookHeight = 1.0f;
constexpr float kOrbitLowestPitch = 18;  // degrees

GameObject* part(GameObject& car, const std::string& path) {
  platform::Transform* t = car.transform().find(path);
  return t ? &t->game_object() : nullptr;
}

// The wheel view looks along the car's left side from low behind its rear wheel, far enough
// back that the view's near clipping plane cuts nothing of the car.
void place_wheel_view(GameObject& car, int car_index) {
  GameObject* anchor = part(car, car_parts::WheelViewAnchor);
  if (!anchor) return;
  const CarShape& s = car_shape(car_index);
  const CarPoints p = car_points(s);
  anchor->transform().set_local_position({-(s.width * 0.5f + 0.75f), s.wheel_radius + 0.2f, p.rear_z - 1.4f});
}

}  // namespace

CameraRig build_camera_rig() {
  GameObject& rig = platform::create_object("CarCamera");
  GameObject& cam = platform::create_object("Main Camera", &rig.transform());
  cam.set_tag("MainCamera");
  auto& camera = cam.add_component<platform::Camera>();
  camera.set_field_of_view(64);
  camera.set_far_clip_plane(600);
  camera.set_culling_mask(
      ~(foundation::layer_bit(foundation::layers::MiniMap) | foundation::layer_bit(foundation::layers::UI)));
  cam.add_component<cameras::FogLayer>().isFog = true;
  return {rig.add_component<cameras::CarCamera>(), cam};
}

void wire_camera_rig(cameras::CarCamera& rig, const PlayHud& hud, const std::vector<platform::Ref<GameObject>>& cars) {
  rig.MiniMap = hud.miniMap;
  rig.yMinLimit = kOrbitLowestPitch;
  // Buildings, walls, posts and solid props, and the ground: the chase view stays on this side.
  rig.ObstacleLayers =
      foundation::layer_bit(foundation::layers::Building) | foundation::layer_bit(foundation::layers::Ground);
  if (hud.cameraOrbitArea) hud.cameraOrbitArea->add_component<cameras::UISmoothRotator>();
  platform::Transform* first = rig.transform().child(0);
  platform::Camera* camera = first ? first->game_object().get_component<platform::Camera>() : nullptr;

  for (std::size_t i = 0; i < cars.size() && i < static_cast<std::size_t>(cameras::CarCamera::kCarModels); ++i) {
    GameObject* car = cars[i].get();
    if (!car) continue;
    auto& settings = car->add_component<cameras::CameraSettings>();
    settings.Distance = kChaseDistance;
    settings.Height = kChaseHeight;
    settings.HeightOffset = kChaseLookHeight;
    place_wheel_view(*car, static_cast<int>(i));
    rig.CarBody[i] = part(*car, car_parts::Body);
    rig.SteerWheel[i] = part(*car, std::string(car_parts::Interior) + "/" + car_parts::SteerWheel);
    rig.CarCabin[i] = &build_cabin_interior(*car, static_cast<int>(i));
    auto& dynamic = car->add_component<cameras::CameraDinamic>();
    dynamic.carController = car->get_component<platform::VehicleController>();
    dynamic.mainCamera = camera;
  }
}

}  // namespace content
