// The 3D pictures: lit shapes showing paint, highlight and reflection, a route line, a 3D
// label, with the fog off and on, compared with golden pictures.
#include <gtest/gtest.h>

#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/text_mesh.hpp"
#include "render_fixture.hpp"

using namespace platform;

namespace {

// Meshes and materials are shared pointers, so several shapes can be made from the same ones. The
// angles are in degrees and default to no turn.
MeshRenderer& shape(Engine& e, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vec3 pos,
                    Vec3 euler = {}) {
  GameObject& o = e.create_object(name);
  o.transform().set_position(pos);
  o.transform().set_euler_angles(euler);
  return o.add_component<MeshRenderer>(std::move(mesh), std::move(mat));
}

// Three equal spheres in the same paint: the first plain, the second with a white highlight,
// the third reflecting the sky in orange. Behind them a row of boxes runs into the distance.
void build_showcase(Engine& e) {
  GameObject& cam = e.create_object("Main Camera");
  cam.set_tag("MainCamera");
  cam.transform().set_position({0, 3.2f, -8});
  cam.transform().look_at({0, 0.8f, 2});
  Camera& c = cam.add_component<Camera>();
  c.set_field_of_view(55);
  c.set_far_clip_plane(200);

  GameObject& sun = e.create_object("Sun");
  sun.transform().set_euler_angles({45, 30, 0});
  sun.add_component<Light>().set_intensity(1.0f);

  // Centred at z = 40, the ground runs from z = -20, behind the camera, to z = 100, past the last
  // blocks at 48.
  shape(e, "Ground", Mesh::plane(60, 120, 4), Material::create(Color::rgba8(96, 104, 96)), {0, 0, 40});

  const Color paint = Color::rgba8(40, 90, 170);
  auto plain = Material::create(paint);
  // A black specular colour switches the highlight off. The plain sphere is thus the base, and
  // each of the other two differs from it by one effect.
  plain->set_color("_SpecColor", Color::black());
  auto glossy = Material::create(paint);
  glossy->set_color("_SpecColor", Color::white());
  glossy->set_float("_Shininess", 40);
  auto reflective = Material::create(paint);
  reflective->set_color("_SpecColor", Color::black());
  reflective->set_color("_ReflectColor", Color::rgba8(255, 184, 30));
  // The radius equals the height of the centres, 0.9, so the spheres just touch the ground.
  auto sphere = Mesh::sphere(0.9f, 24, 16);
  shape(e, "Plain", sphere, plain, {-2.3f, 0.9f, 0});
  shape(e, "Glossy", sphere, glossy, {0, 0.9f, 0});
  shape(e, "Reflective", sphere, reflective, {2.3f, 0.9f, 0});

  auto brick = Material::create(Color::rgba8(180, 70, 50));
  auto box = Mesh::box({1.5f, 2, 1.5f});
  for (int i = 0; i < 8; ++i) {
    // The rows stand at z = 6, 12 and so on to 48. The left blocks turn by 20 degrees more each
    // time, up to 140, and show the light on differently angled faces, while the right ones stay
    // straight.
    float z = 6 + static_cast<float>(i) * 6;
    shape(e, "Block", box, brick, {-4.5f, 1, z}, {0, 20.0f * static_cast<float>(i), 0});
    shape(e, "Block", box, brick, {4.5f, 1, z});
  }
  auto lamp = Material::create(Color::rgba8(255, 220, 120));
  lamp->set_emission(Color::rgba8(255, 200, 80));
  shape(e, "Lamp", Mesh::cylinder(0.2f, 3, 12), Material::create(Color::rgba8(60, 60, 60)), {-1.2f, 1.5f, 4});
  // The post is 3 high and ends at y = 3. The bulb spans 2.8 to 3.4, so it sits over the tip
  // without a gap.
  shape(e, "Bulb", Mesh::sphere(0.3f, 12, 8), lamp, {-1.2f, 3.1f, 4});

  GameObject& route = e.create_object("Route");
  LineRenderer& line = route.add_component<LineRenderer>();
  line.set_alignment(LineRenderer::Alignment::Horizontal);
  line.set_width(0.35f);
  line.set_color(Color::rgba8(255, 210, 0));
  // The line lies flat, 0.02 above the ground; at the same height the two surfaces would fight for
  // the same depth.
  line.set_positions({{-1, 0.02f, -3}, {0, 0.02f, 2}, {3, 0.02f, 5}, {3, 0.02f, 20}});

  GameObject& plate = e.create_object("Plate");
  plate.transform().set_position({0, 2.35f, 0});
  plate.transform().set_euler_angles({10, 0, 0});
  TextMesh& label = plate.add_component<TextMesh>();
  label.set_text("34 TX 2024");
  label.set_character_size(0.45f);
  label.set_color(Color::rgba8(250, 250, 250));
}

class SceneGolden : public render_test::RenderTest {};

TEST_F(SceneGolden, LitShapesLineAndLabelWithoutFog) {
  build_showcase(*engine);
  // Fog is set outright in both tests, so neither picture depends on the default.
  RenderSettings::set_fog(false);
  auto r = render_test::compare_with_golden(frame(), "scene_fog_off");
  EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(SceneGolden, TheSameSceneInFog) {
  build_showcase(*engine);
  RenderSettings::set_fog(true);
  RenderSettings::set_fog_color(Color::rgba8(190, 200, 210));
  // Depth from the camera at z = -8 decides the fog: the spheres, about 8 away, are barely
  // touched, while the blocks from z = 36 on are more than 40 away and take the full fog colour.
  RenderSettings::set_fog_distances(6, 40);
  auto r = render_test::compare_with_golden(frame(), "scene_fog_on");
  EXPECT_TRUE(r.ok) << r.message;
}

}  // namespace
