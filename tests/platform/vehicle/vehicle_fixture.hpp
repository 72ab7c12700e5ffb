#pragma once
// A car on a flat 20 km ground in a fresh engine, driven by a scripted driver through the real
// frame loop at 0.02 s frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_axles.hpp"
#include "platform/vehicle/vehicle_builder.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "platform/vehicle/vehicle_dynamics.hpp"

namespace vehicle_test {

class ScriptedDriver : public platform::VehicleController {
 public:
  std::function<void(platform::VehicleInput&)> script;
  void read_input(platform::VehicleInput& in) override {
    if (script) script(in);
  }
};

// One engine with a ground and a car; a test may make several, one per run to compare.
class CarRig {
 public:
  CarRig() { engine.add_subsystem(std::make_unique<platform::PhysicsWorld>()); }

  void flat_ground(float half = 10000) {
    auto& g = engine.create_object("Ground");
    g.add_component<platform::MeshCollider>().set_mesh(
        {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}}, {0, 2, 1, 0, 3, 2});
  }
  platform::GameObject& make_car(const platform::VehicleSetup& spec, platform::Vec3 at = {0, 0.05f, 0},
                                 platform::Quat rot = {}) {
    platform::GameObject& c = engine.create_object("Car");
    c.transform().set_position_and_rotation(at, rot);
    parts = platform::build_vehicle(c, spec);
    driver = &c.add_component<ScriptedDriver>();
    car = &c;
    return c;
  }
  void drive(std::function<void(platform::VehicleInput&)> script) { driver->script = std::move(script); }
  void run(float seconds) {
    int frames = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int i = 0; i < frames; ++i) engine.run_frame(0.02f);
  }
  float speed() const { return parts.drivetrain->speed(); }
  // Full throttle up to `kmh` (at most a minute).
  void accelerate_to(float kmh) {
    drive([](platform::VehicleInput& in) { in.throttle = 1; });
    for (int i = 0; i < 3000 && speed() * 3.6f < kmh; ++i) engine.run_frame(0.02f);
  }
  platform::Vec3 pos() const { return car->transform().position(); }

  platform::Engine engine;
  platform::GameObject* car = nullptr;
  platform::VehicleParts parts;
  ScriptedDriver* driver = nullptr;
};

class CarTest : public ::testing::Test, public CarRig {};

}  // namespace vehicle_test
