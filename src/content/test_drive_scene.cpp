/*
 * Builds a closed driving area from code: ground, border walls, obstacles, and then the car with
 * the camera that targets it. Fixed and movable boxes alike come from solid_box; what makes a
 * crate movable is the Rigidbody added afterwards. The car is created before the camera because
 * the chase component needs it as its target. Registration hands the build function to the engine
 * under the scene's name.
 */
#include "content/test_drive_scene.hpp"

#include <cmath>
#include <memory>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/vehicle/keyboard_car_controller.hpp"
#include "platform/vehicle/vehicle_builder.hpp"
#include "platform/vehicle/vehicle_chase_camera.hpp"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Quat;
using platform::Vec3;

constexpr float kGroundHalf = 200;

// The collider and the mesh get the same size, so what is seen is also what is hit. Position is
// the box's centre, so a box resting on the ground needs half its height as y.
GameObject& solid_box(const char* name, Vec3 pos, Vec3 size, Quat rot, Color colour) {
  GameObject& o = platform::create_object(name);
  o.transform().set_position_and_rotation(pos, rot);
  o.add_component<platform::BoxCollider>().set_size(size);
  o.add_component<platform::MeshRenderer>(platform::Mesh::box(size), platform::Material::create(colour));
  return o;
}

void build(platform::Scene&) {
  GameObject& sun = platform::create_object("Sun");
  sun.transform().set_rotation(Quat::euler(50, -30, 0));
  sun.add_component<platform::Light>().set_shadows(true);

  GameObject& ground = platform::create_object("Ground");
  const float h = kGroundHalf;
  // Two triangles cover the square, with their corners ordered so that both normals point up;
  // swapping two indices would turn a triangle to face down.
  ground.add_component<platform::MeshCollider>().set_mesh({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}},
                                                          {0, 2, 1, 0, 3, 2});
  ground.add_component<platform::MeshRenderer>(platform::Mesh::plane(2 * h, 2 * h, 8),
                                               platform::Material::create(Color::rgba8(92, 120, 84)));

  // Walls round the ground, so that the car cannot drive off it.
  const Color wall = Color::rgba8(150, 150, 160);
  // Sides 0 and 1 run along x at z = +200 and -200, and sides 2 and 3 run along z at x = +200 and
  // -200. Each wall is 400 long, so they meet at the corners.
  for (int side = 0; side < 4; ++side) {
    float along = side < 2 ? 1.0f : 0.0f;
    float sign = side % 2 == 0 ? 1.0f : -1.0f;
    Vec3 pos = along > 0 ? Vec3{0, 1.5f, sign * h} : Vec3{sign * h, 1.5f, 0};
    Vec3 size = along > 0 ? Vec3{2 * h, 3, 1} : Vec3{1, 3, 2 * h};
    solid_box("Wall", pos, size, {}, wall);
  }
  // Ramps of 8, 14 and 20 degrees ahead of the start, and a low wall to hit.
  const Color ramp = Color::rgba8(200, 120, 60);
  const float angles[3] = {8, 14, 20};
  for (int i = 0; i < 3; ++i) {
    float a = angles[i];
    float len = 10;
    // Half the height the tilted ramp climbs, used to set its centre so that the low end meets the
    // ground. For 20 degrees rise is about 1.71 and the centre is at 1.41; the low end's mid-line
    // is then at -0.3, and half the 0.6 thickness brings its top to about ground level.
    float rise = std::sin(a * platform::kDegToRad) * len * 0.5f;
    solid_box("Ramp", {static_cast<float>(i) * 14.0f - 14.0f, rise - 0.3f, 40}, {6, 0.6f, len},
              Quat::axis_angle(Vec3::right(), -a), ramp);
  }
  solid_box("LowWall", {25, 0.5f, 20}, {12, 1, 1}, {}, wall);
  // Crates to push about: a few stacks.
  const Color crate = Color::rgba8(170, 130, 80);
  for (int s = 0; s < 4; ++s) {
    // Centres at 0.5, 1.5 and 2.5 stack the unit cubes face to face, with neither gaps nor overlap
    // for the physics to push apart.
    for (int level = 0; level < 3; ++level) {
      GameObject& c = solid_box("Crate", {-20.0f + static_cast<float>(s) * 2.5f, 0.5f + static_cast<float>(level), 25},
                                {1, 1, 1}, {}, crate);
      c.add_component<platform::Rigidbody>().set_mass(25);
    }
  }

  GameObject& car = platform::create_object("TestCar");
  car.set_tag("Player");
  car.transform().set_position({0, 0.05f, 0});
  platform::VehicleLayout layout;
  layout.visuals = true;
  platform::VehicleSetup spec;
  spec.mass_kg = 1150;
  spec.power_hp = 150;
  spec.top_speed_kmh = 175;
  spec.max_drive_force = 5300;
  spec.max_brake_force = 1800;
  spec.anti_roll = 6000;
  spec.tyre_friction = 1.04f;
  platform::build_vehicle(car, spec, layout);
  car.add_component<platform::KeyboardCarController>();

  GameObject& cam = platform::create_object("ChaseCamera");
  auto& camera = cam.add_component<platform::Camera>();
  camera.set_field_of_view(60);
  camera.set_far_clip_plane(600);
  auto& chase = cam.add_component<platform::VehicleChaseCamera>();
  chase.target = &car;
  chase.distance = 6.5f;
  chase.height = 2.2f;
  chase.look_height = 1.0f;
}

}  // namespace

void register_test_drive_scene(platform::Engine& engine) { engine.register_scene("TestDrive", -1, build); }

}  // namespace content
