// One physics step of a city-sized world: a 1 km triangle-mesh ground, 300 static buildings,
// one driven car and 200 kinematic traffic props, each with a trigger in front, moved by
// setting their transforms every frame. Each iteration is one 0.02 s frame of the real loop,
// which runs exactly one physics step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_builder.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace {

using platform::Vec3;

// Constant throttle and steering keep the car moving in a curve, so the vehicle's physics has work
// in each timed step.
class CircleDriver : public platform::VehicleController {
 public:
  void read_input(platform::VehicleInput& in) override {
    in.throttle = 0.6f;
    in.steer = 0.3f;
  }
};

// Drives a prop around a circle by writing its transform, the way traffic moves.
class LoopMover : public platform::Component {
 public:
  Vec3 centre;
  float radius = 20;
  float angle = 0;
  void on_update() override {
    // Arc length over radius: 0.02 s at 10 m/s is 0.2 m, which at radius 12 turns the prop by
    // about 0.0167 rad, a full circle in some 377 frames. The step is fixed, so it matches only
    // frames of 0.02 s.
    angle += 0.02f * 10.0f / radius;
    Vec3 p = centre + Vec3{std::cos(angle), 0, std::sin(angle)} * radius;
    // At angle 0 the prop travels along +z, its unrotated heading, and as the angle grows it
    // swings towards -x; the negated angle keeps the nose on that tangent.
    transform().set_position_and_rotation(p, platform::Quat::axis_angle(Vec3::up(), -angle * platform::kRadToDeg));
  }
};

void build_city(platform::Engine& e) {
  const int cells = 100;
  const float size = 1000;
  std::vector<Vec3> v;
  std::vector<std::uint32_t> idx;
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      // Vertices lie 10 m apart and are centred on the origin: x = 0 gives -500 and x = 100 gives
      // 500.
      float fx = static_cast<float>(x) / cells * size - size / 2;
      float fz = static_cast<float>(z) / cells * size - size / 2;
      // Waves of at most 5 cm, so the ground is not one flat plane.
      v.push_back({fx, 0.05f * std::sin(fx * 0.05f) * std::cos(fz * 0.05f), fz});
    }
  }
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      // A row holds 101 vertices, one more than its cells: cell x = 2, z = 1 starts at vertex 103,
      // and the vertex across from it in the next row is 204.
      auto i = static_cast<std::uint32_t>(z * (cells + 1) + x);
      auto row = static_cast<std::uint32_t>(cells + 1);
      // Two triangles per cell sharing a diagonal and wound the same way, 20,000 in all.
      idx.insert(idx.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
    }
  }
  e.create_object("Ground").add_component<platform::MeshCollider>().set_mesh(std::move(v), std::move(idx));
  for (int i = 0; i < 300; ++i) {
    auto& b = e.create_object("Building");
    // Twenty columns 45 m apart and fifteen rows 60 m apart: building 21 stands at x = -385, z =
    // -370.
    float x = static_cast<float>(i % 20) * 45.0f - 430.0f;
    float z = static_cast<float>(i / 20) * 60.0f - 430.0f;
    // Half of the 16 m height, so that the box rests on the ground.
    b.transform().set_position({x, 8, z});
    b.add_component<platform::BoxCollider>().set_size({20, 16, 20});
  }
  for (int i = 0; i < 200; ++i) {
    auto& car = e.create_object("Traffic");
    car.set_tag("AI");
    car.add_component<platform::BoxCollider>().set_size({1.8f, 1.4f, 4.2f});
    car.get_component<platform::BoxCollider>()->set_center({0, 0.7f, 0});
    // Kinematic, because LoopMover writes the transform and the solver must not move the car as
    // well.
    car.add_component<platform::Rigidbody>().set_kinematic(true);
    auto& mover = car.add_component<LoopMover>();
    // Offset into the 40 m gap between two rows of buildings; a circle of radius 12 stays inside
    // it.
    mover.centre = {static_cast<float>(i % 20) * 45.0f - 430.0f + 22.0f, 0,
                    static_cast<float>(i / 20) * 60.0f - 430.0f + 30.0f};
    mover.radius = 12;
    // A different starting angle for each car, so they do not circle in step.
    mover.angle = static_cast<float>(i);
    // As a child of the car the trigger moves with it, covering 2 to 6 m ahead of the car's
    // origin.
    auto& stop = e.create_object("StopArea", &car.transform());
    stop.transform().set_local_position({0, 0.8f, 4});
    auto& trigger = stop.add_component<platform::BoxCollider>();
    trigger.set_size({2, 1.5f, 4});
    trigger.set_trigger(true);
  }
  auto& player = e.create_object("Player");
  player.transform().set_position({5, 0.1f, 5});
  platform::build_vehicle(player, platform::VehicleSetup{});
  player.add_component<CircleDriver>();
}

void BM_PhysicsStepCity(benchmark::State& state) {
  platform::Engine e;
  auto& world = e.add_subsystem(std::make_unique<platform::PhysicsWorld>());
  build_city(e);
  for (int i = 0; i < 100; ++i) e.run_frame(0.02f);  // settle, and let the broadphase sort itself out
  for (auto _ : state) e.run_frame(0.02f);
  state.counters["colliders"] = static_cast<double>(world.collider_count());
  state.counters["bodies"] = static_cast<double>(world.body_count());
}
BENCHMARK(BM_PhysicsStepCity)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
