#pragma once
// The driving half of a play car: rigid body and colliders, the vehicle components set from
// the catalogue record (with the engine and tyre sounds), the wheels with their models, the cabin
// steering wheel turned with the steering, and the guide arrow.
#include "content/cars/car_geometry.hpp"
#include "content/cars/car_model.hpp"
#include "content/cars/car_shape.hpp"
#include "foundation/car_features.hpp"

namespace content {

void add_car_vehicle(platform::GameObject& root, const foundation::Car_Features& record, const CarShape& shape,
                     const CarPoints& points, CarModel& model);

}  // namespace content
