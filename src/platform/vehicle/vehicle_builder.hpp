#pragma once
// Assembles a drivable car on an object: body collider, Rigidbody, the vehicle components,
// four wheels with their models, and optionally simple meshes to see it by. The car's origin
// sits on the ground under the middle of the car. The driver (a VehicleController) is the
// caller's to add.
#include "platform/core/math.hpp"
#include "platform/vehicle/vehicle_setup.hpp"

namespace platform {

class GameObject;
class Rigidbody;
class VehicleDynamics;
class VehicleDrivetrain;
class VehicleAxles;

struct VehicleLayout {
  Vec3 body_size{1.7f, 0.75f, 4.3f};
  float ground_clearance = 0.3f;
  float wheel_radius = 0.34f;
  float half_track = 0.8f;
  float front_axle_z = 1.35f;
  float rear_axle_z = -1.3f;
  Vec3 center_of_mass{0, 0.45f, 0.1f};
  bool visuals = false;
  Color paint = Color::rgba8(230, 190, 30);
};

struct VehicleParts {
  Rigidbody* rigidbody = nullptr;
  VehicleDynamics* dynamics = nullptr;
  VehicleDrivetrain* drivetrain = nullptr;
  VehicleAxles* axles = nullptr;
};

VehicleParts build_vehicle(GameObject& car, const VehicleSetup& spec, const VehicleLayout& layout = {});

}  // namespace platform
