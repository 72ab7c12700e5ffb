#pragma once
// A traffic test: an engine with the physics world, run at a fixed frame time, with helpers that
// set up roads, lights, traffic cars and an activity zone the way a scene builder does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/layers.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "support/test_engine.hpp"
#include "traffic/ai_car.hpp"
#include "traffic/ai_stop.hpp"
#include "traffic/on_trigger_ai.hpp"
#include "traffic/traffic_layers.hpp"
#include "traffic/traffic_light.hpp"
#include "traffic/traffic_system_v2.hpp"

namespace traffic_test {

using platform::GameObject;
using platform::Vec3;

inline constexpr float kDt = 1.0f / 50.0f;

class TrafficTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::set_stderr_enabled(false);
    engine.add_subsystem(std::make_unique<platform::PhysicsWorld>());
    traffic::set_traffic_layer_pairs();
  }
  void TearDown() override { platform::Log::set_stderr_enabled(true); }

  // Everything made between these two is created together, as a scene is.
  void begin() { engine.begin_build(); }
  void end() { engine.end_build(); }

  traffic::TrafficSystemV2& network(std::vector<traffic::Road> roads,
                                    std::vector<traffic::TrafficLightGroup> groups = {}) {
    auto& net = engine.create_object("TrafficSystemPelo").add_component<traffic::TrafficSystemV2>();
    net.Roads = std::move(roads);
    net.TrafficLightGroups = std::move(groups);
    return net;
  }

  // A post at `at` whose stop area spans 6 m along Z ending at the post, in the lane at x = at.x.
  traffic::TrafficLight& light(const std::string& name, Vec3 at) {
    GameObject& post = engine.create_object(name);
    post.transform().set_position(at);
    auto& l = post.add_component<traffic::TrafficLight>();
    auto lamp = [&](const char* lamp_name) {
      GameObject& o = engine.create_object(lamp_name, &post.transform());
      return &o.add_component<platform::MeshRenderer>(platform::Mesh::sphere(0.1f), platform::Material::create());
    };
    l.Red_Light = lamp("Red");
    l.Yellow_Light = lamp("Yellow");
    l.Green_Light = lamp("Green");
    GameObject& area = engine.create_object("StopArea", &post.transform());
    area.set_tag("TrafficLight");
    area.set_layer(foundation::layers::LightStop);
    area.transform().set_local_position({0, 1, -3});
    auto& box = area.add_component<platform::BoxCollider>();
    box.set_size({3, 2, 6});
    box.set_trigger(true);
    l.Collider_StopArea = &box;
    return l;
  }

  // A traffic car at `at` heading along +Z: 4.5 m long, its stop area 2.5 m ahead of its nose;
  // with `lane_part`, the play scene's area: 3 m ahead, wider than the car, with its lane part.
  traffic::AI_Car& car(const std::string& name, int road, int point, Vec3 at, float yaw = 0, bool lane_part = false) {
    GameObject& c = engine.create_object(name);
    c.set_tag("AI");
    c.set_layer(foundation::layers::Traffic);
    c.transform().set_position_and_rotation(at, platform::Quat::euler(0, yaw, 0));
    auto& body = c.add_component<platform::Rigidbody>();
    body.set_kinematic(true);
    body.set_use_gravity(false);
    auto& box = c.add_component<platform::BoxCollider>();
    box.set_size({1.8f, 1.5f, 4.5f});
    box.set_center({0, 0.75f, 0});
    GameObject& stop = engine.create_object("StopArea", &c.transform());
    stop.set_layer(foundation::layers::TrafficSensor);
    const float reach = lane_part ? 3.0f : 2.5f;
    stop.transform().set_local_position({0, 0.9f, 2.25f + reach * 0.5f});
    auto& area = stop.add_component<platform::BoxCollider>();
    area.set_size({lane_part ? 2.5f : 1.4f, 1.2f, reach});
    area.set_trigger(true);
    auto& sensor = stop.add_component<traffic::Ai_Stop>();
    if (lane_part) {
      sensor.LaneWidth = 1.2f;
      sensor.LaneReach = 1.5f;
    }
    GameObject& shell = engine.create_object("Body", &c.transform());
    auto& r = shell.add_component<platform::MeshRenderer>(platform::Mesh::box(), platform::Material::create());
    auto& ai = c.add_component<traffic::AI_Car>();
    platform::Ref<GameObject>* wheels[4] = {&ai.Wheel_FR, &ai.Wheel_FL, &ai.Wheel_RL, &ai.Wheel_RR};
    for (auto* w : wheels) *w = &engine.create_object("Wheel", &c.transform());
    ai.SelectedRoadIndex = road;
    ai.SelectedPointIndex = point;
    c.add_component<traffic::OnTriggerAi>()._renderers0 = {&r};
    return ai;
  }

  // The activity zone: a ball tagged "Optimi" on a body of its own.
  GameObject& zone(Vec3 at, float radius) {
    GameObject& z = engine.create_object("ActivityZone");
    z.set_tag("Optimi");
    z.set_layer(foundation::layers::ActivityZone);
    z.transform().set_position(at);
    auto& body = z.add_component<platform::Rigidbody>();
    body.set_kinematic(true);
    body.set_use_gravity(false);
    auto& ball = z.add_component<platform::SphereCollider>();
    ball.set_radius(radius);
    ball.set_trigger(true);
    return z;
  }

  void run(double seconds) { testing_support::run_seconds(engine, seconds, kDt); }
  void frames(int n) { testing_support::run_frames(engine, n, kDt); }
  double now() const { return engine.time(); }

  // Runs until `pred` holds or `limit` seconds pass; the time it took, or -1.
  template <class Pred>
  double run_until(Pred pred, double limit) {
    const double start = now();
    while (now() - start < limit) {
      if (pred()) return now() - start;
      frames(1);
    }
    return pred() ? now() - start : -1;
  }

  platform::Engine engine;
};

// A straight road: `points` relative to `offset`, with no curves.
inline traffic::Road straight_road(std::vector<Vec3> points, Vec3 offset = {}) {
  traffic::Road r;
  r._points = std::move(points);
  r.RoadPos = offset;
  return r;
}

}  // namespace traffic_test
