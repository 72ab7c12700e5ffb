#pragma once
// The look of the traffic cars: the play cars' bodies without the taxi's fittings, in a choice
// of paints. Meshes and materials are made once per kind and paint and shared by every car of
// that kind and paint, so that many cars draw as few distinct meshes.
#include <array>
#include <map>
#include <memory>
#include <utility>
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

  // Builds the model of `kind` in paint `paint` under `root`, in the car's own space (+Z forward,
  // the ground at y = 0). Both numbers wrap.
  TrafficCarParts build(platform::GameObject& root, int kind, int paint);

 private:
  struct Kind {
    std::shared_ptr<platform::Mesh> shell, glass, trim, wheel, brake_lamps;
  };
  const Kind& kind(int k);
  const std::shared_ptr<platform::Material>& paint(int p);

  std::map<int, Kind> kinds_;
  std::map<int, std::shared_ptr<platform::Material>> paints_;
  std::shared_ptr<platform::Material> plain_, glass_, brake_glow_;
};

}  // namespace content
