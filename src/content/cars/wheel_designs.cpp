#include "content/cars/wheel_designs.hpp"

#include <array>

namespace content {

namespace {

constexpr std::array<platform::Color, kWheelDesignCount> kTints{
    platform::Color::rgba8(255, 255, 255), platform::Color::rgba8(255, 200, 60), platform::Color::rgba8(70, 70, 76),
    platform::Color::rgba8(230, 50, 50),   platform::Color::rgba8(60, 130, 255), platform::Color::rgba8(60, 220, 90),
    platform::Color::rgba8(255, 120, 30),  platform::Color::rgba8(180, 80, 255), platform::Color::rgba8(0, 220, 220),
    platform::Color::rgba8(255, 60, 190)};

}  // namespace

platform::Color wheel_design_tint(int design) {
  return kTints[static_cast<std::size_t>(design >= 0 && design < kWheelDesignCount ? design : 0)];
}

std::shared_ptr<platform::Material> wheel_design_material(int design) {
  return platform::Material::create(wheel_design_tint(design));
}

}  // namespace content
