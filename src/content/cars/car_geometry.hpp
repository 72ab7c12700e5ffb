#pragma once
// The meshes of a play car, built from its shape: the painted shell, the glass, the trim
// (bumpers, lamps' housings, mirrors, wheel arches ...), a wheel, the cabin's fittings. Meshes
// are in the car's own space except the wheel and the steering wheel, centred on their axle.
#include <memory>

#include "content/cars/car_shape.hpp"
#include "platform/core/math.hpp"
#include "platform/render/mesh.hpp"

namespace content {

// Places on a car that several parts share.
struct CarPoints {
  float front_z, rear_z;
  float belt, roof;
  float front_axle_z, rear_axle_z;
  float wheel_x;                          // centre of a wheel across the car (right side; left is negative)
  float front_face_low, front_face_high;  // the flat front face between the bevels
  float rear_face_low, rear_face_high;
  float cabin_half_width;  // at the belt line
  float roof_half_width;
  platform::Vec3 head_lamp;  // the right one; the left one mirrors x
  platform::Vec3 tail_lamp;  // the right one
  platform::Vec3 front_plate, back_plate;
  platform::Vec3 roof_centre;
  float seat_z;  // the front seats' cushions
  float dash_z;  // the dashboard
};

CarPoints car_points(const CarShape& shape);

std::shared_ptr<platform::Mesh> car_shell_mesh(const CarShape& shape);
std::shared_ptr<platform::Mesh> car_glass_mesh(const CarShape& shape);
std::shared_ptr<platform::Mesh> car_trim_mesh(const CarShape& shape);
std::shared_ptr<platform::Mesh> car_wheel_mesh(const CarShape& shape);
std::shared_ptr<platform::Mesh> car_cabin_fittings_mesh(const CarShape& shape);
std::shared_ptr<platform::Mesh> steering_wheel_mesh();

}  // namespace content
