#include "navigation/arrow_model.hpp"

#include <cmath>
#include <cstdint>
#include <vector>

#include "navigation/arrow_animation.hpp"
#include "navigation/arrow_tilt.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace navigation {

using platform::Color;
using platform::Vec3;

namespace {

constexpr int kSides = 12;
constexpr float kFlatten = 0.7f;  // height of the section over its width
constexpr float kTail = -0.8f, kNeck = 0.1f, kTip = 0.85f;
constexpr float kShaftRadius = 0.16f, kHeadRadius = 0.55f;
constexpr float kOutline = 0.06f;  // how far the outline stands off the arrow

constexpr Color kTailColour{0.08f, 0.42f, 0.1f, 1};
constexpr Color kNeckColour{0.22f, 0.8f, 0.16f, 1};
constexpr Color kTipColour{0.78f, 1.0f, 0.4f, 1};
constexpr Color kOutlineColour{0.02f, 0.09f, 0.03f, 1};

// Triangles with flat normals and a colour per vertex, in sub-meshes.
class ArrowMeshBuilder {
 public:
  // `outward` says which way the triangle faces; the corners are reordered to match.
  void triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Color ca, Color cb, Color cc) {
    Vec3 n = platform::cross(b - a, c - a).normalized();
    if (platform::dot(n, outward) < 0) {
      std::swap(b, c);
      std::swap(cb, cc);
      n = -n;
    }
    const auto base = static_cast<std::uint32_t>(positions_.size());
    positions_.insert(positions_.end(), {a, b, c});
    normals_.insert(normals_.end(), {n, n, n});
    colours_.insert(colours_.end(), {ca, cb, cc});
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
  }
  void end_sub_mesh() {
    const auto end = static_cast<std::uint32_t>(indices_.size());
    sub_meshes_.push_back({sub_start_, end - sub_start_});
    sub_start_ = end;
  }
  std::shared_ptr<platform::Mesh> build() {
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->set_positions(std::move(positions_));
    mesh->set_normals(std::move(normals_));
    mesh->set_colors(std::move(colours_));
    mesh->set_indices(std::move(indices_));
    mesh->set_sub_meshes(std::move(sub_meshes_));
    return mesh;
  }

 private:
  std::vector<Vec3> positions_, normals_;
  std::vector<Color> colours_;
  std::vector<std::uint32_t> indices_;
  std::vector<platform::Mesh::SubMesh> sub_meshes_;
  std::uint32_t sub_start_ = 0;
};

Color mix(Color a, Color b, float t) {
  t = platform::clamp01(t);
  return {platform::lerp(a.r, b.r, t), platform::lerp(a.g, b.g, t), platform::lerp(a.b, b.b, t), 1};
}

Color colour_at(float z) {
  if (z <= kNeck) return mix(kTailColour, kNeckColour, (z - kTail) / (kNeck - kTail));
  return mix(kNeckColour, kTipColour, (z - kNeck) / (kTip - kNeck));
}

// A point of the flattened section of radius r at z, `i` of kSides round the axis.
Vec3 rim(float r, int i, float z) {
  const float a = 2 * platform::kPi * static_cast<float>(i) / kSides;
  return {r * std::cos(a), r * kFlatten * std::sin(a), z};
}

// The arrow grown by `grow` on every side; `inside_out` faces every triangle inwards. Without a
// paint (the outline) every corner takes `flat`.
void add_arrow(ArrowMeshBuilder& m, float grow, bool inside_out, const Color* flat) {
  const float tail = kTail - grow, neck = kNeck - grow, tip = kTip + 2 * grow;
  const float shaft = kShaftRadius + grow, head = kHeadRadius + grow;
  auto paint = [&](Vec3 p) { return flat ? *flat : colour_at(p.z); };
  auto face = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
    m.triangle(a, b, c, inside_out ? -outward : outward, paint(a), paint(b), paint(c));
  };
  const Vec3 back{0, 0, -1};
  for (int i = 0; i < kSides; ++i) {
    const int j = (i + 1) % kSides;
    const Vec3 t0 = rim(shaft, i, tail), t1 = rim(shaft, j, tail);
    const Vec3 n0 = rim(shaft, i, neck), n1 = rim(shaft, j, neck);
    const Vec3 h0 = rim(head, i, neck), h1 = rim(head, j, neck);
    const Vec3 side = Vec3{t0.x + t1.x, (t0.y + t1.y) / (kFlatten * kFlatten), 0}.normalized();
    // Shaft: its side, and the cap at the tail.
    face(t0, t1, n1, side);
    face(t0, n1, n0, side);
    face({0, 0, tail}, t0, t1, back);
    // Head: the ring under the cone, and the cone.
    face(n0, n1, h1, back);
    face(n0, h1, h0, back);
    const Vec3 tipPoint{0, 0, tip};
    const Vec3 slant = platform::cross(h1 - h0, tipPoint - h0);
    face(h0, h1, tipPoint, platform::dot(slant, side) > 0 ? slant : -slant);
  }
  m.end_sub_mesh();
}

}  // namespace

std::shared_ptr<platform::Mesh> guide_arrow_mesh() {
  ArrowMeshBuilder m;
  add_arrow(m, 0, false, nullptr);
  add_arrow(m, kOutline, true, &kOutlineColour);
  return m.build();
}

platform::GameObject& build_arrow_model(platform::GameObject& holder) {
  platform::GameObject& model = platform::create_object("ArrowModel", &holder.transform());
  model.set_layer(holder.layer());
  model.add_component<ArrowAnimation>();
  platform::GameObject& body = platform::create_object("ArrowBody", &model.transform());
  body.set_layer(holder.layer());
  body.add_component<ArrowTilt>();
  // The paint is in the vertex colours; a little glow keeps the arrow bright in the shade of
  // the buildings, and the sky's reflection is kept faint so that the colours stay strong.
  auto paint = platform::Material::create(Color::white());
  paint->set_emission(Color{0.06f, 0.14f, 0.04f, 1});
  paint->set_color("_SpecColor", Color{0.35f, 0.35f, 0.35f, 1});
  paint->set_color("_ReflectColor", Color{0.12f, 0.12f, 0.12f, 1});
  auto outline = platform::Material::create(Color::white(), platform::Material::Shading::Unlit);
  auto& renderer = body.add_component<platform::MeshRenderer>(guide_arrow_mesh(), paint);
  renderer.set_shared_materials({paint, outline});
  renderer.set_cast_shadows(false);
  return model;
}

}  // namespace navigation
