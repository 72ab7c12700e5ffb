#include "content/city/traffic_builder.hpp"

#include <cmath>
#include <string>

#include "content/cars/traffic_car_model.hpp"
#include "foundation/layers.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "traffic/ai_car.hpp"
#include "traffic/ai_stop.hpp"
#include "traffic/on_trigger_ai.hpp"
#include "traffic/point.hpp"
#include "traffic/traffic_layers.hpp"
#include "traffic/traffic_light.hpp"
#include "traffic/traffic_system_v2.hpp"

namespace content {

using platform::GameObject;
using platform::Vec3;
namespace layers = foundation::layers;

namespace {

// The lane part of the stop area reaches this far ahead of a car's nose: room to stop behind the
// car in front. Short and narrower than the car, so that a car turning a corner does not reach
// into the crossing street's light stop area.
constexpr float kLaneReach = 1.5f;
constexpr float kLaneWidth = 1.2f;
// The whole area, in which the taxi makes the car wait: wider than the car and longer, so that
// the taxi standing at an angle across its way is seen before the car would touch it.
constexpr float kTaxiReach = 3.0f;
constexpr float kTaxiMargin = 0.35f;  // each side of the car

traffic::Road road_of(const CityTrafficRoad& r) {
  traffic::Road road;
  road.RoadPos = r.road_pos;
  road._points = r.points;
  for (const CityRoadCurve& c : r.curves) {
    traffic::Curve curve;
    curve.A_Point = c.a_point;
    curve.B_Point = c.b_point;
    curve.Smooth = c.smooth;
    curve.SmoothPos = c.smooth_pos;
    curve.curvedPoints = c.curved_points;
    curve.isUseable = true;
    curve.OnValueChanged();  // the editor applies what was authored
    road.Curves.push_back(std::move(curve));
  }
  road.OnChangedRoadPos();
  return road;
}

// Light components on the city's posts, which switch the taxi's light volumes with their lamps.
std::vector<traffic::TrafficLightGroup> light_groups(const CityObjects& city) {
  std::vector<traffic::TrafficLightGroup> groups;
  for (const CityLightGroupObjects& g : city.light_groups) {
    traffic::TrafficLightGroup group;
    platform::Ref<traffic::TrafficLight>* slots[4] = {&group.A1, &group.A2, &group.B1, &group.B2};
    for (std::size_t n = 0; n < 4; ++n) {
      const CityLightPostObjects& p = g.posts[n];
      if (!p.post) continue;
      auto& light = p.post->add_component<traffic::TrafficLight>();
      light.Red_Light = p.red;
      light.Yellow_Light = p.yellow;
      light.Green_Light = p.green;
      light.Collider_StopArea = p.stop_area;
      light.GreenLightArea = p.green_light_area;
      light.RedLightAreas = {p.red_screen, p.red_light_area};
      *slots[n] = &light;
    }
    group.isStartFromGreen = g.start_from_green;
    group.StartTime = g.start_time;
    groups.push_back(group);
  }
  return groups;
}

void build_car(GameObject& parent, TrafficCarLooks& looks, int number, int road, int point, Vec3 at, float yaw) {
  GameObject& car = platform::create_object("TrafficCar" + std::to_string(number), &parent.transform());
  car.set_tag("AI");
  car.set_layer(layers::Traffic);
  car.transform().set_position_and_rotation(at, platform::Quat::euler(0, yaw, 0));
  // Kinds and paints step at different rates, so that neighbours rarely match.
  TrafficCarParts parts = looks.build(car, number * 3, number * 5 + number / 8);
  auto& body = car.add_component<platform::Rigidbody>();
  body.set_kinematic(true);
  body.set_use_gravity(false);
  body.set_enabled(false);
  auto& box = car.add_component<platform::BoxCollider>();
  box.set_size({parts.width, parts.height, parts.length});
  box.set_center({0, parts.height * 0.5f, 0});

  GameObject& stop = platform::create_object("StopArea", &car.transform());
  stop.set_layer(layers::TrafficSensor);
  stop.transform().set_local_position({0, 0.9f, parts.length * 0.5f + kTaxiReach * 0.5f});
  auto& area = stop.add_component<platform::BoxCollider>();
  area.set_size({parts.width + 2 * kTaxiMargin, 1.2f, kTaxiReach});
  area.set_trigger(true);
  auto& sensor = stop.add_component<traffic::Ai_Stop>();
  sensor.LaneWidth = kLaneWidth;
  sensor.LaneReach = kLaneReach;
  stop.set_active(false);

  auto& ai = car.add_component<traffic::AI_Car>();
  ai.Wheel_FR = parts.wheels[0];
  ai.Wheel_FL = parts.wheels[1];
  ai.Wheel_RL = parts.wheels[2];
  ai.Wheel_RR = parts.wheels[3];
  ai.BrakeLights = parts.brake_lights;
  ai.SelectedRoadIndex = road;
  ai.SelectedPointIndex = point;
  // Asleep until the activity zone reaches it.
  ai.set_enabled(false);
  auto& sleep = car.add_component<traffic::OnTriggerAi>();
  sleep._renderers0 = parts.renderers;
  // It has no frame hooks: switched off, it is never walked with the frame's components, and it
  // hears the zone all the same.
  sleep.set_enabled(false);
}

}  // namespace

void build_traffic_cars(GameObject& setup, const CityLayout& layout, int per_road) {
  GameObject& cars = platform::create_object("Cars", &setup.transform());
  TrafficCarLooks looks;
  int number = 0;
  for (std::size_t r = 0; r < layout.traffic_roads.size(); ++r) {
    const CityTrafficRoad& road = layout.traffic_roads[r];
    const int sides = static_cast<int>(road.start_points.size());
    if (sides == 0) continue;
    for (int side = 0; side < sides; ++side) {
      const int count = per_road / sides + (side < per_road % sides ? 1 : 0);
      const int end = road.start_points[static_cast<std::size_t>(side)];
      const Vec3 to = road.points[static_cast<std::size_t>(end - 1)] + road.road_pos;
      const Vec3 from =
          road.points[static_cast<std::size_t>((end - 2 + road.points.size()) % road.points.size())] + road.road_pos;
      const Vec3 dir = (to - from).normalized();
      const float yaw = std::atan2(dir.x, dir.z) * platform::kRadToDeg;
      for (int k = 0; k < count; ++k) {
        const float f = (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
        build_car(cars, looks, number++, static_cast<int>(r) + 1, end, from + (to - from) * f, yaw);
      }
    }
  }
}

namespace {

void build_setup(GameObject& setup, const CityLayout& layout, const std::vector<traffic::TrafficLightGroup>& groups,
                 int per_road) {
  setup.set_active(false);
  auto& net = setup.add_component<traffic::TrafficSystemV2>();
  for (const CityTrafficRoad& r : layout.traffic_roads) net.Roads.push_back(road_of(r));
  net.TrafficLightGroups = groups;
  build_traffic_cars(setup, layout, per_road);
}

}  // namespace

void build_traffic(const CityLayout& layout, const CityObjects& city, GameObject& pelo, GameObject& ready,
                   GameObject& zone_target, TrafficSetupSizes sizes) {
  traffic::set_traffic_layer_pairs();
  const std::vector<traffic::TrafficLightGroup> groups = light_groups(city);
  build_setup(pelo, layout, groups, sizes.low_cars_per_road);
  build_setup(ready, layout, groups, sizes.ready_cars_per_road);

  GameObject& zone = platform::create_object("ActivityZone");
  zone.set_tag("Optimi");
  zone.set_layer(layers::ActivityZone);
  // A body of its own, so that it meets the sleeping cars, which stand as static colliders.
  auto& body = zone.add_component<platform::Rigidbody>();
  body.set_kinematic(true);
  body.set_use_gravity(false);
  // A ball is the cheapest volume to test against the many cars inside it.
  auto& ball = zone.add_component<platform::SphereCollider>();
  ball.set_radius(kActivityZoneRadius);
  ball.set_trigger(true);
  auto& follow = zone.add_component<traffic::Point>();
  follow.Target = &zone_target;
  follow.isReady = true;
}

}  // namespace content
