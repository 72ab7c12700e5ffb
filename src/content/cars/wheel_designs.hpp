#pragma once
// The ten wheel designs the garage sells, by number, as the rim colours that the garage's
// preview and the play car both put on the four wheels (design 0 is the car's own white).
#include <memory>

#include "platform/core/math.hpp"
#include "platform/render/material.hpp"

namespace content {

inline constexpr int kWheelDesignCount = 10;

// The tint of `design` 0-9; any other number is design 0.
platform::Color wheel_design_tint(int design);
std::shared_ptr<platform::Material> wheel_design_material(int design);

}  // namespace content
