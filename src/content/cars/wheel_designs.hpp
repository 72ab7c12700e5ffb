#pragma once
// The ten wheel designs the garage sells, by number: a rim shape (spokes, rim and hub size) and a
// colour, which the garage's preview and the play car both put on the four wheels. Design 0 is
// the car's own wheel in white.
#include <memory>

#include "content/cars/car_shape.hpp"
#include "platform/core/math.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace content {

inline constexpr int kWheelDesignCount = 10;

// The tint of `design` 0-9; any other number is design 0.
platform::Color wheel_design_tint(int design);
std::shared_ptr<platform::Material> wheel_design_material(int design);
// The wheel of `design` in the size of the car's shape.
std::shared_ptr<platform::Mesh> wheel_design_mesh(const CarShape& shape, int design);

}  // namespace content
