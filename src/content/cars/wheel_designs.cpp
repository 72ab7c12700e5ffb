/*
 * Turns a design number into a mesh, a tint and a material for a wheel. The mesh is put together
 * from cylinders and bars whose proportions come from one table row, scaled by the car's own wheel
 * size, while the tint comes from a second table under the same number. Numbers outside the tables
 * fall back to design 0 instead of failing, so callers need not check them first.
 */
#include "content/cars/wheel_designs.hpp"

#include <array>

#include "content/cars/car_geometry.hpp"
#include "content/cars/poly_mesh.hpp"

namespace content {

namespace {

constexpr std::array<platform::Color, kWheelDesignCount> kTints{
    platform::Color::rgba8(255, 255, 255), platform::Color::rgba8(255, 200, 60), platform::Color::rgba8(70, 70, 76),
    platform::Color::rgba8(230, 50, 50),   platform::Color::rgba8(60, 130, 255), platform::Color::rgba8(60, 220, 90),
    platform::Color::rgba8(255, 120, 30),  platform::Color::rgba8(180, 80, 255), platform::Color::rgba8(0, 220, 220),
    platform::Color::rgba8(255, 60, 190)};

constexpr platform::Color kTyre{0.07f, 0.07f, 0.08f, 1};
constexpr platform::Color kRim{0.72f, 0.74f, 0.77f, 1};
constexpr platform::Color kSpoke{0.35f, 0.36f, 0.38f, 1};
constexpr platform::Color kHub{0.6f, 0.62f, 0.65f, 1};

// Bars across the wheel (each gives two spokes), their width, and the rim's and hub's radius
// as shares of the wheel's.
struct Rim {
  int bars;
  float bar_width, rim, hub;
};
constexpr std::array<Rim, kWheelDesignCount> kRims{{{3, 0.05f, 0.62f, 0.16f},
                                                    {2, 0.09f, 0.66f, 0.2f},
                                                    {4, 0.04f, 0.64f, 0.14f},
                                                    {5, 0.03f, 0.7f, 0.12f},
                                                    {6, 0.025f, 0.72f, 0.18f},
                                                    {3, 0.1f, 0.58f, 0.24f},
                                                    {8, 0.02f, 0.74f, 0.1f},
                                                    {2, 0.14f, 0.6f, 0.22f},
                                                    {5, 0.06f, 0.68f, 0.2f},
                                                    {4, 0.08f, 0.72f, 0.26f}}};

}  // namespace

std::shared_ptr<platform::Mesh> wheel_design_mesh(const CarShape& shape, int design) {
  // Design 0 leaves here as well, so it keeps the car's own mesh whatever its row in kRims holds.
  if (design <= 0 || design >= kWheelDesignCount) return car_wheel_mesh(shape);
  const Rim& rim = kRims[static_cast<std::size_t>(design)];
  const float r = shape.wheel_radius;
  const float w = shape.wheel_width;
  PolyMesh m;
  m.add_cylinder_x({}, r, w, 14, kTyre);
  m.add_cylinder_x({}, r * rim.rim, w + 0.02f, 12, kRim);
  for (float side : {-1.0f, 1.0f}) {
    for (int k = 0; k < rim.bars; ++k) {
      // A bar reaches to both sides of the hub, so half a turn shared between the bars spaces the
      // spokes evenly: 3 bars at 0, 60 and 120 degrees show as six spokes.
      const platform::Quat q =
          platform::Quat::euler(180.0f * static_cast<float>(k) / static_cast<float>(rim.bars), 0, 0);
      // The factor 1.85 ends a bar just short of the rim's diameter: a 0.35 wheel with a 0.62
      // share has a rim 0.434 across and bars 0.40 long.
      m.add_box({side * (w * 0.5f + 0.012f), 0, 0}, {0.012f, r * rim.rim * 1.85f, rim.bar_width}, kSpoke, q);
    }
    m.add_cylinder_x({side * (w * 0.5f + 0.02f), 0, 0}, r * rim.hub, 0.012f, 8, kHub);
  }
  return m.build();
}

platform::Color wheel_design_tint(int design) {
  return kTints[static_cast<std::size_t>(design >= 0 && design < kWheelDesignCount ? design : 0)];
}

// Each call creates a new material, so keep the result if several wheels are to share it.
std::shared_ptr<platform::Material> wheel_design_material(int design) {
  return platform::Material::create(wheel_design_tint(design));
}

}  // namespace content
