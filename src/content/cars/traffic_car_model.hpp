#pragma once
// The look of the traffic cars: the play cars' bodies without the taxi's fittings, in a choice
// of paints. Each kind's shell, glass and trim are one mesh whose glass and trim keep their own
// colours while the shell takes the car's paint, the wheels of every kind are one mesh sized per
// car, and every brake lamp is one small box: however many kinds and paints are in view, the
// cars draw as one call per kind in view, one for all their wheels and one for the lamps lit.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace content {

struct TrafficCarParts {
  std::vector<platform::Ref<platform::MeshRenderer>> renderers;  // every mesh of the car
  std::array<platform::Ref<platform::GameObject>, 4> wheels;     // FR, FL, RL, RR
  platform::Ref<platform::GameObject> brake_lights;              // hidden until the car waits
  float length = 0, width = 0, height = 0;
};

class TrafficCarLooks {
 public:
  static constexpr int kKinds = 8;
  static int paint_count();
  // The paint of paint number `paint` (which wraps).
  static platform::Color paint_colour(int paint);

  // Builds the model of `kind` in paint `paint` under `root`, in the car's own space (+Z forward,
  // the ground at y = 0). Both numbers wrap.
  TrafficCarParts build(platform::GameObject& root, int kind, int paint);

 private:
  const std::shared_ptr<platform::Mesh>& body(int kind);
  const std::shared_ptr<platform::Material>& paint(int p);

  std::map<int, std::shared_ptr<platform::Mesh>> bodies_;
  std::map<int, std::shared_ptr<platform::Material>> paints_;
  std::shared_ptr<platform::Mesh> wheel_, brake_lamp_;
  std::shared_ptr<platform::Material> plain_, brake_glow_;
};

}  // namespace content
