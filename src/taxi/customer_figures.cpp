/*
 * Turns each entry of the look table into a template that builds one customer figure. Coloured
 * boxes, spheres and cylinders are collected as parts and merged into three meshes per look, kept
 * in a static cache: the body, the right arm and the left arm. build_figure hangs these under the
 * root, scales the whole by the look's height, stores the look's index in PedestrianType and
 * attaches the animation. The arms stay separate objects so that the animation can turn them by
 * name.
 */
#include "taxi/customer_figures.hpp"

#include <memory>

#include "foundation/layers.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "taxi/customer_animation.hpp"
#include "taxi/pedestrian_type.hpp"

namespace taxi {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Mat4;
using platform::Mesh;
using platform::Quat;
using platform::Vec3;

using Parts = std::vector<Mesh::Part>;

const std::shared_ptr<Mesh>& unit_box() {
  static const std::shared_ptr<Mesh> m = Mesh::box();
  return m;
}
// Radius 0.5 gives a diameter of 1, so the size passed to add is the part's full extent before the
// figure is scaled.
const std::shared_ptr<Mesh>& unit_sphere() {
  static const std::shared_ptr<Mesh> m = Mesh::sphere(0.5f, 12, 8);
  return m;
}
const std::shared_ptr<Mesh>& unit_cylinder() {
  static const std::shared_ptr<Mesh> m = Mesh::cylinder(0.5f, 1, 14);
  return m;
}

void add(Parts& parts, const std::shared_ptr<Mesh>& mesh, Vec3 centre, Vec3 size, Color colour, Quat turn = {}) {
  parts.push_back({mesh, Mat4::trs(centre, turn, size), colour});
}

// One white material for every figure: the colours live in the vertices.
const std::shared_ptr<platform::Material>& figure_material() {
  static const std::shared_ptr<platform::Material> m = [] {
    auto mat = platform::Material::create(Color::white());
    mat->set_name("Customer");
    mat->set_color("_SpecColor", Color(0.15f, 0.15f, 0.15f));
    mat->set_float("_Shininess", 0.2f);
    return mat;
  }();
  return m;
}

// The child's origin is also its pivot, which is why the arm meshes are modelled from the shoulder
// and only then moved to it.
GameObject& mesh_child(GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh, Vec3 localPosition) {
  GameObject& o = platform::create_object(name, &parent.transform());
  o.set_layer(foundation::layers::Pedestrian);
  o.transform().set_local_position(localPosition);
  o.add_component<platform::MeshRenderer>(std::move(mesh), figure_material());
  return o;
}

// Everything but the arms, feet on the origin, facing +Z.
Parts body_parts(const CustomerFigures::Look& look) {
  Parts p;
  const bool skirt = look.longHair;  // the long-haired looks wear a skirt over bare legs
  for (float side : {-1.0f, 1.0f}) {
    add(p, unit_box(), {0.1f * side, 0.05f, 0.03f}, {0.15f, 0.1f, 0.27f}, look.shoes);
    // The legs span 0.5 ± 0.4, from the top of the shoe at 0.1 up to 0.9, where they end inside
    // the hips box (0.88 to 0.98), so no gap shows.
    add(p, unit_box(), {0.1f * side, 0.5f, 0}, {0.15f, 0.8f, 0.17f}, skirt ? look.skin : look.legs);
  }
  // The skirt reaches from 0.6 to 0.96 and is wider than both legs and hips, so it covers the top
  // of the bare legs.
  if (skirt) add(p, unit_box(), {0, 0.78f, 0}, {0.44f, 0.36f, 0.28f}, look.legs);
  add(p, unit_box(), {0, 0.93f, 0}, {0.4f, 0.1f, 0.22f}, look.legs);  // hips
  add(p, unit_box(), {0, 1.19f, 0}, {0.46f, 0.52f, 0.26f}, look.top);
  add(p, unit_box(), {0, 1.47f, 0}, {0.1f, 0.08f, 0.1f}, look.skin);  // neck
  add(p, unit_sphere(), {0, 1.6f, 0}, {0.24f, 0.27f, 0.25f}, look.skin);
  // Hair: a cap over the back and top of the head; long hair falls to the shoulders.
  add(p, unit_sphere(), {0, 1.65f, -0.015f}, {0.255f, 0.21f, 0.255f}, look.hair);
  if (look.longHair) add(p, unit_box(), {0, 1.5f, -0.08f}, {0.26f, 0.3f, 0.1f}, look.hair);
  // Eyes, so that the figure's front shows which way it looks.
  for (float side : {-1.0f, 1.0f}) {
    // The head's front lies at z = 0.125, but it curves back to about 0.112 at the eyes, so boxes
    // spanning 0.115 to 0.125 stand out from the skin.
    add(p, unit_box(), {0.05f * side, 1.62f, 0.12f}, {0.03f, 0.03f, 0.01f}, Color(0.08f, 0.08f, 0.1f));
  }
  using Extra = CustomerFigures::Extra;
  switch (look.extra) {
    case Extra::Hat:
      add(p, unit_cylinder(), {0, 1.73f, 0}, {0.42f, 0.02f, 0.42f}, look.extraColour);
      add(p, unit_cylinder(), {0, 1.79f, 0}, {0.25f, 0.12f, 0.25f}, look.extraColour);
      break;
    case Extra::Cap:
      add(p, unit_sphere(), {0, 1.71f, 0}, {0.26f, 0.14f, 0.26f}, look.extraColour);
      add(p, unit_box(), {0, 1.7f, 0.15f}, {0.2f, 0.02f, 0.12f}, look.extraColour);
      break;
    case Extra::HardHat:
      add(p, unit_sphere(), {0, 1.72f, 0}, {0.29f, 0.18f, 0.3f}, look.extraColour);
      add(p, unit_cylinder(), {0, 1.68f, 0}, {0.34f, 0.02f, 0.36f}, look.extraColour);
      break;
    case Extra::Backpack:
      add(p, unit_box(), {0, 1.2f, -0.2f}, {0.34f, 0.42f, 0.16f}, look.extraColour);
      break;
    // What is carried in the hand has to swing with the arm, so arm_parts adds it to the left
    // arm's mesh instead.
    case Extra::Briefcase:
    case Extra::Handbag:
    case Extra::None:
      break;
  }
  return p;
}

// One arm hanging from the shoulder at the origin; a bag hangs in the left hand.
Parts arm_parts(const CustomerFigures::Look& look, bool left) {
  Parts p;
  // With the shoulder at x = 0.29 and a sleeve 0.11 wide, the inner side is at 0.235, just clear
  // of the torso's 0.23.
  add(p, unit_box(), {0, -0.27f, 0}, {0.11f, 0.5f, 0.13f}, look.top);
  add(p, unit_sphere(), {0, -0.57f, 0}, {0.1f, 0.12f, 0.1f}, look.skin);
  if (!left) return p;
  using Extra = CustomerFigures::Extra;
  if (look.extra == Extra::Briefcase) {
    add(p, unit_box(), {-0.03f, -0.78f, 0}, {0.08f, 0.28f, 0.38f}, look.extraColour);
  } else if (look.extra == Extra::Handbag) {
    add(p, unit_box(), {-0.06f, -0.72f, 0}, {0.1f, 0.2f, 0.26f}, look.extraColour);
  }
  return p;
}

struct FigureMeshes {
  std::shared_ptr<Mesh> body, rightArm, leftArm;
};

// Built once per look; every copy of a figure shares them.
const FigureMeshes& meshes_of(int index) {
  // The cache follows the order of Looks(), so one index serves both. The bracket access is
  // unchecked: index must be from 0 to Looks().size() - 1.
  static std::vector<FigureMeshes> cache = [] {
    std::vector<FigureMeshes> all;
    for (const CustomerFigures::Look& look : CustomerFigures::Looks()) {
      all.push_back({Mesh::combine(body_parts(look)), Mesh::combine(arm_parts(look, false)),
                     Mesh::combine(arm_parts(look, true))});
    }
    return all;
  }();
  return cache[static_cast<std::size_t>(index)];
}

void build_figure(GameObject& root, int index) {
  const CustomerFigures::Look& look = CustomerFigures::Looks()[static_cast<std::size_t>(index)];
  const FigureMeshes& meshes = meshes_of(index);
  root.set_layer(foundation::layers::Pedestrian);
  // The Builder at 1.86 m gets 1.86 / 1.75, about 1.063, and the Pensioner at 1.62 m about 0.926.
  // The arms are children and scale along, so the shoulder offsets stay in reference units.
  const float s = look.height / CustomerFigures::kReferenceHeight;
  root.transform().set_local_scale({s, s, s});
  mesh_child(root, "Body", meshes.body, {});
  // The names of both arms must match those that the clips in CustomerAnimation rotate.
  mesh_child(root, "RightArm", meshes.rightArm, CustomerFigures::kRightShoulder);
  mesh_child(root, "LeftArm", meshes.leftArm, CustomerFigures::kLeftShoulder);
  // PedestrianSystem reads this index back at the pick-up and hands it to the game manager.
  root.add_component<PedestrianType>()._index = index;
  CustomerAnimation::Attach(root);
}

}  // namespace

// A row's position is the figure's index, so inserting or moving rows changes the number reported
// for the looks behind it. Each row fills Look in its declared order.
const std::vector<CustomerFigures::Look>& CustomerFigures::Looks() {
  static const std::vector<Look> looks = {
      {"Commuter", Color::rgba8(224, 172, 138), Color::rgba8(44, 52, 74), Color::rgba8(38, 42, 56),
       Color::rgba8(30, 24, 20), Color::rgba8(52, 36, 24), false, 1.80f, Extra::Briefcase, Color::rgba8(96, 58, 30)},
      {"RedCoat", Color::rgba8(241, 200, 170), Color::rgba8(196, 40, 48), Color::rgba8(40, 40, 48),
       Color::rgba8(20, 20, 20), Color::rgba8(232, 196, 96), true, 1.66f, Extra::Handbag, Color::rgba8(30, 30, 30)},
      {"Tourist", Color::rgba8(198, 134, 96), Color::rgba8(250, 204, 40), Color::rgba8(214, 190, 140),
       Color::rgba8(120, 90, 60), Color::rgba8(24, 20, 18), false, 1.74f, Extra::Hat, Color::rgba8(236, 222, 180)},
      {"Student", Color::rgba8(141, 85, 54), Color::rgba8(54, 150, 84), Color::rgba8(60, 90, 150),
       Color::rgba8(235, 235, 235), Color::rgba8(18, 14, 12), false, 1.71f, Extra::Backpack, Color::rgba8(200, 70, 40)},
      {"Pensioner", Color::rgba8(230, 190, 160), Color::rgba8(120, 120, 126), Color::rgba8(84, 70, 58),
       Color::rgba8(60, 40, 30), Color::rgba8(226, 226, 226), false, 1.62f, Extra::Cap, Color::rgba8(90, 80, 70)},
      {"Builder", Color::rgba8(170, 110, 80), Color::rgba8(255, 128, 20), Color::rgba8(50, 60, 80),
       Color::rgba8(80, 56, 30), Color::rgba8(40, 28, 20), false, 1.86f, Extra::HardHat, Color::rgba8(255, 214, 0)},
      {"Artist", Color::rgba8(250, 214, 186), Color::rgba8(120, 60, 160), Color::rgba8(26, 26, 30),
       Color::rgba8(150, 30, 40), Color::rgba8(170, 60, 30), true, 1.70f, Extra::None, Color::white()},
  };
  return looks;
}

platform::Template CustomerFigures::TemplateFor(int index) {
  // Only the number is captured; the meshes are made when the first figure is built.
  return [index](GameObject& root) { build_figure(root, index); };
}

std::vector<platform::Template> CustomerFigures::Templates() {
  std::vector<platform::Template> out;
  for (std::size_t i = 0; i < Looks().size(); ++i) out.push_back(TemplateFor(static_cast<int>(i)));
  return out;
}

}  // namespace taxi
