/*
 * Turns a car that already has its visible parts into one that can be driven. It adds the rigid
 * body and two collision boxes, hangs four wheels under the root, adds the vehicle components and
 * hands over the catalogue figures once these are in place. The model struct carries data both
 * ways: the steering wheel and the view anchors are read from it, so they must be filled in before
 * the call, and the wheel models are written back into it.
 */
#include "content/cars/car_vehicle.hpp"

#include "driving/axis_car_controller.hpp"
#include "foundation/layers.hpp"
#include "navigation/navigation_builders.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/compound_box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/vehicle/vehicle_aero_drag.hpp"
#include "platform/vehicle/vehicle_arcade_assist.hpp"
#include "platform/vehicle/vehicle_axles.hpp"
#include "platform/vehicle/vehicle_brake_lights.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"
#include "platform/vehicle/vehicle_dynamics.hpp"
#include "platform/vehicle/vehicle_setup.hpp"
#include "platform/vehicle/vehicle_sound.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"

namespace content {

using platform::GameObject;
using platform::Vec3;

namespace {

// Where a wheel mount sits above its wheel's centre when the car stands still: the spring's
// rest length. The springs are rated per tonne of car, so every car sags the same at rest.
float rest_length(const platform::VehicleAxle& axle) {
  constexpr float kGravity = 9.81f;
  // One wheel carries a quarter of each tonne. A rate of 35000 gives 9.81 * 0.25 / 35 = 0.07 of
  // sag, so 0.2 of travel would leave a rest length of 0.13.
  float sag = kGravity * 0.25f / (axle.suspensionRate / 1000.0f);
  // A spring so soft that it sags past its whole travel gives 0, not a negative length.
  return std::max(axle.suspension_travel - sag, 0.0f);
}

// Nothing is converted, so the record's weight is taken as kilograms, its power as horsepower and
// its top speed as km/h.
platform::VehicleSetup spec_of(const foundation::Car_Features& r) {
  platform::VehicleSetup spec;
  spec.mass_kg = static_cast<float>(r.Weight);
  spec.power_hp = static_cast<float>(r.Power);
  spec.top_speed_kmh = static_cast<float>(r.MaxSpeed);
  spec.max_drive_force = static_cast<float>(r.MaxDriveForce);
  spec.max_brake_force = static_cast<float>(r.MaxBrakeForce);
  spec.anti_roll = r.AntiRoll;
  spec.tyre_friction = r.TireFriction;
  return spec;
}

}  // namespace

void add_car_vehicle(GameObject& root, const foundation::Car_Features& record, const CarShape& s, const CarPoints& p,
                     CarModel& model) {
  auto& body = root.add_component<platform::Rigidbody>();
  auto& shape = root.add_component<platform::CompoundBoxCollider>();
  shape.add_box({0, s.clearance + s.body_height * 0.5f, 0}, {s.width, s.body_height, s.length});
  // Both feet are z values: the sedan's cabin is 0.85 - (-1.35) = 2.2 long and its box is centred
  // at z = -0.25, a little behind the middle.
  float cabin_len = s.screen_base - s.rear_base;
  shape.add_box({0, p.belt + s.cabin_height * 0.5f, (s.screen_base + s.rear_base) * 0.5f},
                {2 * p.cabin_half_width, s.cabin_height, cabin_len});
  // Weight low down between the axles keeps the car on its wheels in hard corners.
  body.set_center_of_mass({0, s.clearance + s.body_height * 0.25f, s.axle_offset});

  auto& axles = root.add_component<platform::VehicleAxles>();
  auto wheel_mesh = car_wheel_mesh(s);
  auto wheel_material = platform::Material::create();
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  // Even indices are on the left and the first two are in front, which gives the order that
  // CarModel::wheel_models promises.
  for (int i = 0; i < 4; ++i) {
    bool front = i < 2;
    float x = (i % 2 == 0 ? -1.0f : 1.0f) * p.wheel_x;
    float z = front ? p.front_axle_z : p.rear_axle_z;
    float mount = s.wheel_radius + rest_length(front ? axles.frontAxle : axles.rearAxle);
    GameObject& w = platform::create_object(names[i], &root.transform());
    w.set_layer(root.layer());
    w.transform().set_local_position({x, mount, z});
    auto& wheel = w.add_component<platform::VehicleWheel>();
    wheel.radius = s.wheel_radius;
    wheel.front = front;
    GameObject& m = platform::create_object("Model", &w.transform());
    m.set_layer(root.layer());
    m.transform().set_local_position({0, mount - s.wheel_radius, 0});
    m.add_component<platform::MeshRenderer>(wheel_mesh, wheel_material);
    wheel.model = &m;
    model.wheel_models[static_cast<std::size_t>(i)] = &m;
  }

  auto& dynamics = root.add_component<platform::VehicleDynamics>();
  dynamics.steering_wheel = model.steer_wheel;
  // The Player layer, which the car itself is on, is not part of this mask.
  dynamics.ground_mask = platform::layer_bit(foundation::layers::Ground) |
                         platform::layer_bit(foundation::layers::Building) |
                         platform::layer_bit(foundation::layers::Default);
  auto& drivetrain = root.add_component<platform::VehicleDrivetrain>();
  drivetrain.interior_view_anchor = model.driver_seat_anchor;
  drivetrain.wheel_view_anchor = model.wheel_view_anchor;
  root.add_component<platform::VehicleAeroDrag>();
  root.add_component<platform::VehicleSound>();
  auto& brake_lights = root.add_component<platform::VehicleBrakeLights>();
  // The lamps are looked up by name, so they must hang under the root by now. If they are not
  // found, the list stays empty and the rest of the car is still set up.
  if (platform::Transform* lamps = root.transform().find(car_parts::BackBrakeLights)) {
    brake_lights.lamps.push_back(&lamps->game_object());
  }
  // The arcade assist is switched on from the HUD.
  root.add_component<platform::VehicleArcadeAssist>().set_enabled(false);
  root.add_component<driving::AxisCarController>();
  dynamics.configure(spec_of(record));

  navigation::build_guide_arrow(root);
}

}  // namespace content
