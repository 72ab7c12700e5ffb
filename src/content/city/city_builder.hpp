#pragma once
// Creates the scene objects of a generated city: combined static meshes, static colliders, the
// road graph with the minimap route, the spots of the taxi service, the light posts with their
// lamps and volumes, the petrol stations, the sun and the sky.
#include <array>
#include <vector>

#include "content/city/city_layout.hpp"

namespace platform {
class BoxCollider;
class GameObject;
class Light;
class MeshRenderer;
class Transform;
}  // namespace platform

namespace navigation {
class MiniMapNavigation;
}

namespace content {

// One light post: the lamps a light component recolours, its stop area (tagged "TrafficLight"),
// the "RedScreen" waiting zone, and the volumes for running a red light and passing on green.
struct CityLightPostObjects {
  platform::GameObject* post = nullptr;
  platform::MeshRenderer* red = nullptr;
  platform::MeshRenderer* yellow = nullptr;
  platform::MeshRenderer* green = nullptr;
  platform::BoxCollider* stop_area = nullptr;
  platform::GameObject* red_screen = nullptr;
  platform::GameObject* red_light_area = nullptr;
  platform::GameObject* green_light_area = nullptr;
};

struct CityLightGroupObjects {
  platform::GameObject* group = nullptr;
  std::array<CityLightPostObjects, 4> posts;  // A1, A2, B1, B2
  bool start_from_green = true;
  float start_time = 0;
};

struct CityPetrolObjects {
  platform::GameObject* station = nullptr;
  platform::GameObject* area = nullptr;  // the trigger volume the car stops in
  platform::GameObject* service_point = nullptr;
};

struct CityObjects {
  platform::GameObject* root = nullptr;
  navigation::MiniMapNavigation* navigation = nullptr;
  std::vector<platform::GameObject*> way_points;
  platform::GameObject* customer_spots_root = nullptr;  // "PedestrianPoss"
  std::vector<platform::GameObject*> customer_spots;
  platform::GameObject* destination_spots_root = nullptr;  // "PedestrianTargetPoss"
  std::vector<platform::GameObject*> destination_spots;
  std::vector<CityLightGroupObjects> light_groups;
  std::vector<CityPetrolObjects> petrol_stations;
  platform::GameObject* taxi_start = nullptr;
  platform::Light* sun = nullptr;
  std::vector<platform::GameObject*> meshes;
};

// Builds under `parent` (or at the scene root) in the current scene; call it from a scene
// builder. With `lighting` it also makes the sun and sets the ambient light, fog and sky.
CityObjects build_city(const CityLayout& layout, platform::Transform* parent = nullptr, bool lighting = true);

}  // namespace content
