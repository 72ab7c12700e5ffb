/*
 * Builds a car in dependency order: colliders and body first, then the vehicle components, then
 * wheels on child objects, then optional meshes. The layout gives only geometry and looks; the
 * setup's figures are applied at the end by VehicleDynamics::configure, which looks up the parts
 * made before it. The plain pointers handed back refer to components that live on the car.
 */
#include "platform/vehicle/vehicle_builder.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/compound_box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/vehicle/vehicle_aero_drag.hpp"
#include "platform/vehicle/vehicle_arcade_assist.hpp"
#include "platform/vehicle/vehicle_axles.hpp"
#include "platform/vehicle/vehicle_brake_lights.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "platform/vehicle/vehicle_dynamics.hpp"
#include "platform/vehicle/vehicle_sound.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"

namespace platform {

namespace {

GameObject& child(GameObject& parent, const char* name, Vec3 local) {
  GameObject& o = Engine::current().create_object(name, &parent.transform());
  o.transform().set_local_position(local);
  return o;
}

// The unlit choice keeps a lamp at its full colour whatever light falls on it.
void add_mesh(GameObject& o, std::shared_ptr<Mesh> mesh, Color c, bool emissive = false) {
  auto mat = Material::create(c, emissive ? Material::Shading::Unlit : Material::Shading::Lit);
  o.add_component<MeshRenderer>(std::move(mesh), std::move(mat));
}

}  // namespace

// Expects a car without these components, as the call adds a full set and does not look for
// existing ones.
VehicleParts build_vehicle(GameObject& car, const VehicleSetup& spec, const VehicleLayout& l) {
  VehicleParts parts;
  float body_bottom = l.ground_clearance;
  auto& body = car.add_component<CompoundBoxCollider>();
  body.add_box({0, body_bottom + l.body_size.y * 0.5f, 0}, l.body_size);
  Vec3 cabin{l.body_size.x * 0.88f, 0.55f, l.body_size.z * 0.5f};
  body.add_box({0, body_bottom + l.body_size.y + cabin.y * 0.5f, -0.2f}, cabin);

  parts.rigidbody = &car.add_component<Rigidbody>();
  parts.rigidbody->set_center_of_mass(l.center_of_mass);
  parts.rigidbody->set_angular_drag(0.1f);
  parts.dynamics = &car.add_component<VehicleDynamics>();
  parts.drivetrain = &car.add_component<VehicleDrivetrain>();
  parts.axles = &car.add_component<VehicleAxles>();
  car.add_component<VehicleAeroDrag>();
  car.add_component<VehicleArcadeAssist>();
  car.add_component<VehicleSound>();
  auto& lights = car.add_component<VehicleBrakeLights>();

  // Mounts where the wheel centre sits at full compression: one radius plus the travel above ground,
  // less the sag expected at rest.
  float travel = parts.axles->frontAxle.suspension_travel;
  // With radius 0.34 and travel 0.3 the mount is 0.52 m up, so a wheel on level ground starts 0.12
  // m compressed and the car neither drops nor jumps much when it appears.
  float mount_y = l.wheel_radius + travel * 0.6f;
  struct WheelPlace {
    const char* name;
    float x, z;
    bool front;
  };
  const WheelPlace places[] = {{"WheelFL", -l.half_track, l.front_axle_z, true},
                               {"WheelFR", l.half_track, l.front_axle_z, true},
                               {"WheelRL", -l.half_track, l.rear_axle_z, false},
                               {"WheelRR", l.half_track, l.rear_axle_z, false}};
  // One mesh serves all four tyres, while add_mesh gives each its own material.
  auto tyre = l.visuals ? Mesh::cylinder(l.wheel_radius, 0.24f, 14) : nullptr;
  for (const WheelPlace& p : places) {
    GameObject& mount = child(car, p.name, {p.x, mount_y, p.z});
    auto& w = mount.add_component<VehicleWheel>();
    w.radius = l.wheel_radius;
    w.front = p.front;
    // The model starts at full droop, one travel below the mount.
    GameObject& model = child(mount, "Model", {0, -travel, 0});
    w.model = &model;
    if (l.visuals) {
      GameObject& tyre_obj = child(model, "Tyre", {});
      tyre_obj.transform().set_local_rotation(Quat::axis_angle(Vec3::forward(), 90));
      add_mesh(tyre_obj, tyre, Color::rgba8(30, 30, 30));
    }
  }
  // The shell and cabin repeat the two collider boxes, so what is seen matches what collides;
  // change both together.
  if (l.visuals) {
    GameObject& shell = child(car, "Body", {0, body_bottom + l.body_size.y * 0.5f, 0});
    add_mesh(shell, Mesh::box(l.body_size), l.paint);
    GameObject& top = child(car, "Cabin", {0, body_bottom + l.body_size.y + cabin.y * 0.5f, -0.2f});
    add_mesh(top, Mesh::box(cabin), Color::rgba8(60, 70, 90));
    for (float x : {-l.body_size.x * 0.35f, l.body_size.x * 0.35f}) {
      // Half the lamp's 0.04 m depth is added behind the body, so its inner face just touches the
      // rear instead of being buried in it.
      GameObject& lamp =
          child(car, "BrakeLamp", {x, body_bottom + l.body_size.y * 0.7f, -l.body_size.z * 0.5f - 0.02f});
      add_mesh(lamp, Mesh::box({0.35f, 0.12f, 0.04f}), Color::rgba8(255, 30, 20), true);
      lights.lamps.emplace_back(&lamp);
    }
  }
  // Must come last: it reads the wheel radius and copies the axle settings onto the wheels, so
  // wheels added later would miss them.
  parts.dynamics->configure(spec);
  return parts;
}

}  // namespace platform
