// What each drawing switch does, read back from the picture: enabled flags, layers, cameras'
// viewports, depth order and callbacks, material and mesh swaps, quality settings.
#include <gtest/gtest.h>

#include "platform/core/game_object.hpp"
#include "platform/core/quality.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl_program.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/render/shader_sources.hpp"
#include "render_fixture.hpp"

using namespace platform;

namespace {

// The three test colours are pure primaries, so two of them differ by 255 in two channels and the
// small tolerance of near() cannot mistake one for another.
const Color kBackground = Color::rgba8(0, 0, 255);
const Color kRed = Color::rgba8(255, 0, 0);
const Color kGreen = Color::rgba8(0, 255, 0);

// Compares red, green and blue separately, each within tol steps of 255. Alpha is left out, so a
// pixel with the right colour passes whatever alpha was read back.
bool near(Color32 a, Color b, int tol = 6) {
  Color32 e = Color32::from(b);
  return std::abs(a.r - e.r) <= tol && std::abs(a.g - e.g) <= tol && std::abs(a.b - e.b) <= tol;
}

class RenderBehaviour : public render_test::RenderTest {
 protected:
  Camera& camera(const char* name, Vec3 pos, Vec3 look_at, Color bg = kBackground) {
    GameObject& o = engine->create_object(name);
    o.transform().set_position(pos);
    o.transform().look_at(look_at);
    Camera& c = o.add_component<Camera>();
    c.set_clear_flags(Camera::ClearFlags::SolidColor);
    c.set_background_color(bg);
    return c;
  }
  MeshRenderer& box(Vec3 pos, std::shared_ptr<Material> m, Vec3 size = {2, 2, 2}) {
    GameObject& o = engine->create_object("Box");
    o.transform().set_position(pos);
    return o.add_component<MeshRenderer>(Mesh::box(size), std::move(m));
  }
  static std::shared_ptr<Material> flat(Color c) { return Material::create(c, Material::Shading::Unlit); }
  // Looks straight down at layer 0 from 20 m up and draws it into `picture`.
  Camera& top_down_camera(const std::shared_ptr<RenderTexture>& picture) {
    GameObject& top = engine->create_object("Top");
    top.transform().set_position({0, 20, 0});
    top.transform().set_euler_angles({90, 0, 0});
    Camera& map = top.add_component<Camera>();
    map.set_orthographic(true);
    map.set_orthographic_size(5);
    map.set_clear_flags(Camera::ClearFlags::SolidColor);
    map.set_background_color(kBackground);
    map.set_culling_mask(1u);
    map.set_target_texture(picture);
    return map;
  }
  Color32 centre() { return frame().at(render_test::kWidth / 2, render_test::kHeight / 2); }
};

TEST_F(RenderBehaviour, OnlyEnabledRenderersInActiveObjectsOnSeenLayersAreDrawn) {
  camera("Cam", {0, 0, -10}, {0, 0, 0});
  MeshRenderer& r = box({0, 0, 0}, flat(kRed));
  EXPECT_TRUE(near(centre(), kRed));
  r.set_enabled(false);
  EXPECT_TRUE(near(centre(), kBackground));
  r.set_enabled(true);
  // The renderer itself is enabled again at this point, so only the inactive object can keep the
  // box out of the picture.
  r.game_object().set_active(false);
  EXPECT_TRUE(near(centre(), kBackground));
  r.game_object().set_active(true);
  r.game_object().set_layer(5);
  // This test makes one camera, so the first live one is it.
  Camera* cam = Camera::live().front();
  // Bit n of the mask stands for layer n. With ~(1u << 5) the camera sees every layer but the
  // box's; with 1u << 5, further down, it sees that layer alone.
  cam->set_culling_mask(~(1u << 5));
  EXPECT_TRUE(near(centre(), kBackground));
  cam->set_culling_mask(1u << 5);
  EXPECT_TRUE(near(centre(), kRed));
}

TEST_F(RenderBehaviour, MaterialsAreSharedUntilARendererTakesItsOwn) {
  camera("Cam", {0, 0, -10}, {0, 0, 0});
  auto shared = flat(kRed);
  MeshRenderer& left = box({-2, 0, 0}, shared);
  MeshRenderer& right = box({2, 0, 0}, shared);
  // Asking for material() gives the left renderer a copy of its own, so the green stays off the
  // material that the right box still uses. From then on shared_material() of the left box returns
  // the copy as well.
  left.material()->set_color(kGreen);
  EXPECT_EQ(shared->color(), kRed);
  EXPECT_NE(left.shared_material(), shared);
  EXPECT_EQ(right.shared_material(), shared);
  EXPECT_EQ(left.material(), left.material());  // one copy, made on first access

  // The boxes are about 42 pixels wide, centred 41 pixels either side of the middle.
  const int mid = render_test::kWidth / 2, y = render_test::kHeight / 2;
  Bitmap b = frame();
  EXPECT_TRUE(near(b.at(mid - 41, y), kGreen));
  EXPECT_TRUE(near(b.at(mid + 41, y), kRed));
  // This pixel lies 15 from the box's centre, inside its half width of about 21. It has to be red
  // here so that finding the background there later proves the mesh was swapped.
  EXPECT_TRUE(near(b.at(mid + 56, y), kRed));

  // Swaps at run time: another shared material, a smaller mesh.
  right.set_shared_material(flat(kGreen));
  // A side of 0.4 instead of 2 shrinks the box to about 8 pixels, 4 on each side of its centre.
  // The pixel at 41 stays covered and the one at 56 falls free.
  right.set_mesh(Mesh::box({0.4f, 0.4f, 0.4f}));
  b = frame();
  EXPECT_TRUE(near(b.at(mid + 41, y), kGreen));
  EXPECT_TRUE(near(b.at(mid + 56, y), kBackground));
}

// The scene holds no renderers, so each pixel shows the background colour of the last camera that
// cleared it. That also proves a clear stays inside its camera's viewport.
TEST_F(RenderBehaviour, CamerasDrawByDepthIntoTheirViewports) {
  Camera& back = camera("Back", {0, 0, -10}, {0, 0, 0}, kRed);
  Camera& front = camera("Front", {0, 0, -10}, {0, 0, 0}, kGreen);
  // The rectangle is given by its two corners as fractions of the screen, here the right half, x
  // from 160 to 320. Pixel 20 is then covered by the back camera alone and pixel 300 by both.
  front.set_rect({{0.5f, 0}, {1, 1}});
  front.set_depth(1);
  back.set_depth(0);
  Bitmap b = frame();
  EXPECT_TRUE(near(b.at(20, 100), kRed));
  EXPECT_TRUE(near(b.at(render_test::kWidth - 20, 100), kGreen));
  front.set_depth(-1);  // now drawn first, so the full-screen camera covers it
  b = frame();
  EXPECT_TRUE(near(b.at(render_test::kWidth - 20, 100), kRed));
}

TEST_F(RenderBehaviour, ACameraCallbackSwitchesTheFogForThatCameraOnly) {
  RenderSettings::set_fog(true);
  RenderSettings::set_fog_color(Color::rgba8(200, 200, 200));
  // Fog is complete from 5 units on. The wall's face is 9.5 units from the cameras, so with fog on
  // it shows the plain fog colour and nothing of its red.
  RenderSettings::set_fog_distances(1, 5);
  Camera& left = camera("Left", {0, 0, -10}, {0, 0, 0});
  Camera& right = camera("Right", {0, 0, -10}, {0, 0, 0});
  left.set_rect({{0, 0}, {0.5f, 1}});
  right.set_rect({{0.5f, 0}, {1, 1}});
  // The wall is large enough to fill both half-screen views, so neither pixel checked below can
  // hit the background.
  box({0, 0, 0}, flat(kRed), {30, 30, 1});
  // Both callbacks capture this variable by reference, so frames with them must be drawn while it
  // is in scope. The first stores the fog switch and turns it off, the second puts the stored
  // value back, and the left camera has its fog whichever of the two is drawn first.
  bool saved = false;
  right.add_render_callbacks(
      right,
      [&](Camera&) {
        saved = RenderSettings::fog();
        RenderSettings::set_fog(false);
      },
      [&](Camera&) { RenderSettings::set_fog(saved); });
  Bitmap b = frame();
  EXPECT_TRUE(near(b.at(40, 120), Color::rgba8(200, 200, 200)));
  EXPECT_TRUE(near(b.at(render_test::kWidth - 40, 120), kRed));
  // The switch is global, so it would stay off after the frame if the second callback had not run.
  EXPECT_TRUE(RenderSettings::fog());
}

TEST_F(RenderBehaviour, TheSkyIsAGradientFromHorizonToTop) {
  Camera& c = camera("Cam", {0, 0, 0}, {0, 0, 10});
  c.set_clear_flags(Camera::ClearFlags::Sky);
  c.set_field_of_view(90);
  // The colours go in the order top, horizon, bottom.
  RenderSettings::set_sky(kRed, kGreen, kBackground);
  Bitmap b = frame();
  // The camera looks level, so the horizon crosses the middle of the 240 rows. Row 121 is just
  // below it and already holds a little of the bottom colour, hence the wider tolerance of 30.
  EXPECT_TRUE(near(b.at(160, 121), kGreen, 30));
  Color32 top = b.at(160, 0);
  // The top row is still part of the way up the gradient, so it is only asked to be mostly red,
  // not purely so.
  EXPECT_GT(top.r, 150);
  EXPECT_LT(top.g, 120);
  EXPECT_GT(b.at(160, 239).b, 150);
}

TEST_F(RenderBehaviour, TheSkyShowsOnlyWhereNothingIsDrawnAndSharesNoPixelWithIt) {
  Camera& c = camera("Cam", {0, 0, -10}, {0, 0, 0});
  c.set_clear_flags(Camera::ClearFlags::Sky);
  // One colour for all three parts makes the sky plain green, so a pixel can be checked without
  // regard to its height.
  RenderSettings::set_sky(kGreen, kGreen, kGreen);
  box({0, 0, 0}, flat(kRed), {4, 4, 4});
  // Counting is switched on for this frame only, since the renderer is shared by the whole
  // program. The limit below is 320 * 240 + 320 = 77120 fragments. The box covers roughly 100 by
  // 100 pixels, so a sky drawn underneath it as well would go some ten thousand over.
  render_test::renderer()->set_fragment_counting(true);
  Bitmap b = frame();
  const long long shaded = render_test::renderer()->stats().fragments;
  render_test::renderer()->set_fragment_counting(false);
  EXPECT_TRUE(near(b.at(160, 120), kRed));
  EXPECT_TRUE(near(b.at(5, 5), kGreen));
  // Drawn last behind the box, the sky shades each pixel of the view once at most.
  EXPECT_LE(shaded, render_test::kWidth * render_test::kHeight + render_test::kWidth);
}

TEST_F(RenderBehaviour, OneMeshInManyPaintsIsOneCallWithEachPaintKept) {
  camera("Cam", {0, 0, -10}, {0, 0, 0});
  // All four renderers hold this same mesh while each has its own material. The single draw call
  // therefore has to carry a colour for each box.
  const std::shared_ptr<Mesh> shared = Mesh::box({1, 1, 1});
  const Color paints[] = {kRed, kGreen, Color::rgba8(255, 255, 0), Color::rgba8(255, 255, 255)};
  for (int i = 0; i < 4; ++i) {
    GameObject& o = engine->create_object("Lamp");
    // The boxes stand at x = -3, -1, 1 and 3, one unit wide with a gap of one, so no box covers
    // another's centre.
    o.transform().set_position({static_cast<float>(i) * 2 - 3, 0, 0});
    o.add_component<MeshRenderer>(shared, flat(paints[i]));
  }
  Bitmap b = frame();
  for (int i = 0; i < 4; ++i) {
    const Vec3 p = Camera::live().front()->world_to_screen_point({static_cast<float>(i) * 2 - 3, 0, 0});
    // Screen points count y from the bottom while bitmap rows count from the top, so the row is
    // kHeight - 1 - y: a point at y = 120 is read from row 119.
    EXPECT_TRUE(near(b.at(static_cast<int>(p.x), render_test::kHeight - 1 - static_cast<int>(p.y)), paints[i])) << i;
  }
  EXPECT_EQ(render_test::renderer()->stats().draw_calls, 1);
}

// A shell and its fittings in one mesh: the shell takes each instance's paint, the fittings keep
// their own colour, and every instance still draws in the one call.
TEST_F(RenderBehaviour, AFittingKeepsItsOwnColourInEveryPaintOfOneCall) {
  camera("Cam", {0, 0, -10}, {0, 0, 0});
  const std::shared_ptr<const Mesh> cube = Mesh::box({1, 1, 1});
  Color green_fitting = Mesh::fitting(0.2f);
  green_fitting.r = green_fitting.b = 0;
  const std::shared_ptr<Mesh> shell_and_fitting =
      Mesh::combine({{cube, Mat4::trs({-1, 0, 0}, Quat::identity(), Vec3::one()), Color::white()},
                     {cube, Mat4::trs({1, 0, 0}, Quat::identity(), Vec3::one()), green_fitting}});
  const Color paints[] = {kRed, Color::rgba8(255, 255, 0)};
  for (int i = 0; i < 2; ++i) {
    GameObject& o = engine->create_object("Car");
    o.transform().set_position({0, i == 0 ? 1.5f : -1.5f, 0});
    o.add_component<MeshRenderer>(shell_and_fitting, flat(paints[i]));
  }
  Bitmap b = frame();
  for (int i = 0; i < 2; ++i) {
    const float y = i == 0 ? 1.5f : -1.5f;
    auto pixel = [&](float x) {
      const Vec3 p = Camera::live().front()->world_to_screen_point({x, y, 0});
      return b.at(static_cast<int>(p.x), render_test::kHeight - 1 - static_cast<int>(p.y));
    };
    EXPECT_TRUE(near(pixel(-1), paints[i])) << i;
    EXPECT_TRUE(near(pixel(1), kGreen)) << i;
  }
  EXPECT_EQ(render_test::renderer()->stats().draw_calls, 1);
}

// A fitting's gloss gives the highlight of a material of that strength and its matching
// sharpness, and no reflection, whatever finish the paint has: the same picture as the fitting
// drawn alone in such a material.
TEST_F(RenderBehaviour, AFittingShinesWithItsOwnGlossNotThePaints) {
  camera("Cam", {0, 0, -10}, {0, 0, 0});
  engine->create_object("Sun").add_component<Light>();  // from behind the camera: a glint mid-face
  const Color grey{0.1f, 0.1f, 0.1f, 1};
  const std::shared_ptr<const Mesh> cube = Mesh::box({10, 10, 1});
  Color grey_fitting = Mesh::fitting(0.9f);
  grey_fitting.r = grey_fitting.g = grey_fitting.b = grey.r;
  auto paint = Material::create(kRed);
  paint->set_color("_SpecColor", {0.1f, 0.1f, 0.1f, 1});
  paint->set_color("_ReflectColor", {0.5f, 0.5f, 0.5f, 1});
  paint->set_float("_Shininess", 8);
  MeshRenderer& fitting = engine->create_object("Fitting").add_component<MeshRenderer>(
      Mesh::combine({{cube, Mat4::identity(), grey_fitting}}), paint);
  const Bitmap as_fitting = frame();
  fitting.game_object().set_active(false);
  auto glass = Material::create(grey);
  glass->set_color("_SpecColor", {0.9f, 0.9f, 0.9f, 1});
  glass->set_float("_Shininess", 80);
  engine->create_object("Alone").add_component<MeshRenderer>(std::const_pointer_cast<Mesh>(cube), glass);
  const Bitmap alone = frame();
  const int mid_x = render_test::kWidth / 2, mid_y = render_test::kHeight / 2;
  EXPECT_GT(alone.at(mid_x, mid_y).r, alone.at(mid_x + 90, mid_y + 70).r + 40) << "the glint shows";
  for (int y = 0; y < render_test::kHeight; y += 4) {
    for (int x = 0; x < render_test::kWidth; x += 4) {
      const Color32 a = as_fitting.at(x, y), e = alone.at(x, y);
      ASSERT_TRUE(std::abs(a.r - e.r) <= 2 && std::abs(a.g - e.g) <= 2 && std::abs(a.b - e.b) <= 2) << x << "," << y;
    }
  }
}

// Instances of one mesh of which some reach into the fog share one call, and the near ones stay
// clear of it.
TEST_F(RenderBehaviour, NearAndFoggedInstancesOfOneMeshShareACall) {
  RenderSettings::set_fog(true);
  RenderSettings::set_fog_color(Color::rgba8(200, 200, 200));
  RenderSettings::set_fog_distances(20, 60);
  camera("Cam", {0, 0, -10}, {0, 0, 0});
  const std::shared_ptr<Mesh> shared = Mesh::box({1, 1, 1});
  const Vec3 near_at{-1, 0, 0}, far_at{12, 0, 40};
  for (Vec3 at : {near_at, far_at}) {
    GameObject& o = engine->create_object("Box");
    o.transform().set_position(at);
    o.add_component<MeshRenderer>(shared, flat(kRed));
  }
  Bitmap b = frame();
  auto pixel = [&](Vec3 at) {
    const Vec3 p = Camera::live().front()->world_to_screen_point(at);
    return b.at(static_cast<int>(p.x), render_test::kHeight - 1 - static_cast<int>(p.y));
  };
  EXPECT_TRUE(near(pixel(near_at), kRed, 1));
  EXPECT_GT(pixel(far_at).g, 60) << "the far one is fogged";
  EXPECT_EQ(render_test::renderer()->stats().draw_calls, 1);
}

TEST_F(RenderBehaviour, ClustersOutOfViewAreLeftOutAndTheRestDrawnInOneCall) {
  camera("Cam", {0, 0, -10}, {0, 0, 0});
  // Two boxes in one mesh, one in front of the camera and one far behind it.
  auto near_box = std::shared_ptr<const Mesh>(Mesh::box({2, 2, 2}));
  std::shared_ptr<Mesh> both = Mesh::combine({{near_box, Mat4::trs({0, 0, 0}, Quat::identity(), {1, 1, 1}), kRed},
                                              {near_box, Mat4::trs({0, 0, -40}, Quat::identity(), {1, 1, 1}), kGreen}});
  // A box has 36 indices, so the combined mesh has 72 and each half is 36. The clusters rely on
  // combine() keeping its pieces in the order given.
  const auto half = static_cast<std::uint32_t>(both->indices().size() / 2);
  // Each cluster is a first index, an index count and bounds given as centre and half size. The
  // camera stands at z = -10 and looks towards +z, so the bounds around z = -40 are out of its
  // view.
  both->set_clusters({{0, half, {{0, 0, 0}, {1, 1, 1}}}, {half, half, {{0, 0, -40}, {1, 1, 1}}}});
  // White leaves the colours that combine() gave the two boxes unchanged, so the near one shows as
  // red.
  engine->create_object("Both").add_component<MeshRenderer>(both, flat(Color::white()));
  EXPECT_TRUE(near(centre(), kRed));
  EXPECT_EQ(render_test::renderer()->stats().draw_calls, 1);
  // Only the first cluster may be counted: 36 / 3 = 12 triangles.
  EXPECT_EQ(render_test::renderer()->stats().triangles, half / 3) << "the box behind the camera is left out";
}

// A ground's surface and the base under it: sub-meshes of one object in one material draw their
// clusters in view in one call.
TEST_F(RenderBehaviour, SubMeshesInOneMaterialDrawTheirClustersInOneCall) {
  camera("Cam", {0, 0, -10}, {0, 0, 0});
  auto cube = std::shared_ptr<const Mesh>(Mesh::box({2, 2, 2}));
  std::shared_ptr<Mesh> two = Mesh::combine({{cube, Mat4::trs({-2, 0, 0}, Quat::identity(), {1, 1, 1}), kRed},
                                             {cube, Mat4::trs({2, 0, 0}, Quat::identity(), {1, 1, 1}), kGreen}});
  const auto half = static_cast<std::uint32_t>(two->indices().size() / 2);
  two->set_sub_meshes({{0, half}, {half, half}});
  two->set_clusters({{0, half, {{-2, 0, 0}, {1, 1, 1}}}, {half, half, {{2, 0, 0}, {1, 1, 1}}}});
  auto& r = engine->create_object("Ground").add_component<MeshRenderer>(two, flat(Color::white()));
  r.set_shared_materials({r.shared_material(), r.shared_material()});
  Bitmap b = frame();
  EXPECT_TRUE(near(b.at(render_test::kWidth / 2 - 60, render_test::kHeight / 2), kRed));
  EXPECT_TRUE(near(b.at(render_test::kWidth / 2 + 60, render_test::kHeight / 2), kGreen));
  EXPECT_EQ(render_test::renderer()->stats().draw_calls, 1);
}

// Two see-through panes of one mesh, one behind the other: one call that still blends the far one
// first.
TEST_F(RenderBehaviour, SeeThroughPanesOfOneMeshBlendFarthestFirstInOneCall) {
  camera("Cam", {0, 0, -10}, {0, 0, 0});
  const std::shared_ptr<Mesh> pane = Mesh::quad(4, 4);
  const struct {
    float z;
    Color c;
  } panes[] = {{-2, {0, 1, 0, 0.5f}}, {2, {1, 0, 0, 0.5f}}};
  for (const auto& p : panes) {
    GameObject& o = engine->create_object("Pane");
    o.transform().set_position({0, 0, p.z});
    o.add_component<MeshRenderer>(pane, flat(p.c));
  }
  // Blue, then half red, then half green over that.
  EXPECT_TRUE(near(centre(), Color::rgba8(64, 128, 64), 3));
  EXPECT_EQ(render_test::renderer()->stats().draw_calls, 1);
}

TEST_F(RenderBehaviour, WhatASolidBoxHidesIsLeftOutAndThePictureStaysTheSame) {
  camera("Cam", {0, 0, -10}, {0, 0, 0});
  std::shared_ptr<Mesh> wall = Mesh::box({8, 8, 1});
  // The occluder is a centre and a half size, and matches the 8 by 8 by 1 wall exactly. One larger
  // than the solid it stands for would hide things that can still be seen.
  wall->set_occluders({{{0, 0, 0}, {4, 4, 0.5f}}});
  engine->create_object("Wall").add_component<MeshRenderer>(wall, flat(kRed));
  box({0, 0, 10}, flat(kGreen));  // wholly behind the wall
  const Color yellow = Color::rgba8(255, 255, 0);
  box({9.5f, 0, 10}, flat(yellow));  // half out past its edge, seen from the camera
  const Bitmap with = frame();
  // The green box alone is counted. The yellow one is partly in view and so must be drawn.
  EXPECT_EQ(render_test::renderer()->stats().hidden, 1);
  // Without occluders the same scene is drawn in full, which gives the picture that the first one
  // has to equal.
  wall->set_occluders({});
  const Bitmap without = frame();
  EXPECT_EQ(render_test::renderer()->stats().hidden, 0);
  // A point on the yellow box's near face, which lies at z = 9 and spans x from 8.5 to 10.5. Seen
  // from the camera the wall's edge falls at x = 4 * 19 / 9.5 = 8 on that plane, so the point is
  // in the open.
  const Vec3 peek = Camera::live().front()->world_to_screen_point({10.2f, 0, 9});
  EXPECT_TRUE(near(without.at(static_cast<int>(peek.x), render_test::kHeight - 1 - static_cast<int>(peek.y)), yellow));
  // Compared byte for byte: leaving hidden objects out may save work but must not change a single
  // pixel.
  EXPECT_EQ(with.rgba, without.rgba);
}

TEST_F(RenderBehaviour, AMeshThatFreesItsArraysDrawsOnEvenAfterLongUnseen) {
  camera("Cam", {0, 0, -10}, {0, 0, 0});
  std::shared_ptr<Mesh> mesh = Mesh::box({2, 2, 2});
  // Set before the first draw, so the upload made by that draw is what empties the arrays.
  mesh->set_arrays_freed_once_uploaded();
  MeshRenderer& r = engine->create_object("Box").add_component<MeshRenderer>(mesh, flat(kRed));
  EXPECT_TRUE(near(centre(), kRed));
  EXPECT_TRUE(mesh->positions().empty());
  EXPECT_TRUE(mesh->indices().empty());
  // The counts must outlive the arrays: 6 faces of 2 triangles make 36 indices, and 6 faces of 4
  // corners make 24 vertices.
  EXPECT_EQ(mesh->index_count(), 36u);
  EXPECT_EQ(mesh->vertex_count(), 24u);
  // Unused copies on the graphics card are let go after a few hundred frames; this one is the
  // only copy left.
  r.set_enabled(false);
  // The frames are drawn without being read back. The renderer is disabled meanwhile, so the mesh
  // goes unused in all 400 of them.
  for (int i = 0; i < 400; ++i) render_test::renderer()->render();
  r.set_enabled(true);
  EXPECT_TRUE(near(centre(), kRed));
}

TEST_F(RenderBehaviour, APictureThatLetsItsDepthGoKeepsShowingAndDrawsRightAgain) {
  constexpr int kShown = 9;  // the layer the main camera sees
  camera("Cam", {0, 0, -10}, {0, 0, 0}).set_culling_mask(1u << kShown);
  auto picture = RenderTexture::create(64, 64);
  picture->set_depth_kept(false);
  Camera& map = top_down_camera(picture);
  // Nearest first, the box goes before the wider ground under it, which only the depth keeps out.
  box({0, 0, 0}, flat(kRed), {4, 4, 4});
  GameObject& ground = engine->create_object("Ground");
  ground.transform().set_position({0, -3, 0});
  ground.add_component<MeshRenderer>(Mesh::plane(20, 20, 1), flat(kGreen));
  auto shown = Material::create(Color::white(), Material::Shading::Unlit);
  shown->set_render_texture(picture);
  GameObject& quad = engine->create_object("Quad");
  quad.set_layer(kShown);
  quad.add_component<MeshRenderer>(Mesh::quad(8, 8), shown);
  EXPECT_TRUE(near(centre(), kRed));
  EXPECT_TRUE(near(centre(), kRed)) << "drawn again with a new depth";
  map.set_enabled(false);
  EXPECT_TRUE(near(centre(), kRed)) << "kept without its depth";
}

TEST_F(RenderBehaviour, ALowColourPictureShowsWhatWasDrawnWithinAStepOfItsColour) {
  constexpr int kShown = 9;
  camera("Cam", {0, 0, -10}, {0, 0, 0}).set_culling_mask(1u << kShown);
  auto picture = RenderTexture::create(32, 32);
  picture->set_low_colour(true);
  top_down_camera(picture);
  // None of its channels falls on a step of 16-bit colour.
  const Color teal = Color::rgba8(100, 150, 200);
  box({0, 0, 0}, flat(teal), {4, 4, 4});
  auto shown = Material::create(Color::white(), Material::Shading::Unlit);
  shown->set_render_texture(picture);
  GameObject& quad = engine->create_object("Quad");
  quad.set_layer(kShown);
  quad.add_component<MeshRenderer>(Mesh::quad(8, 8), shown);
  centre();
  // A step of five bits is 8.2 of eight.
  EXPECT_TRUE(near(centre(), teal, 9)) << "shown from the picture finished in the frame before";
}

TEST_F(RenderBehaviour, RenderScaleKeepsThePictureSizeAndFarClipShrinksWithQuality) {
  camera("Cam", {0, 0, -10}, {0, 0, 0}).set_far_clip_plane(1000);
  QualitySettings::set_render_scale(0.5f);
  box({0, 0, 0}, flat(kRed));
  Bitmap b = frame();
  // The scene is drawn at half size, yet the picture read back must still be 320 wide.
  EXPECT_EQ(b.width, render_test::kWidth);
  EXPECT_TRUE(near(b.at(render_test::kWidth / 2, render_test::kHeight / 2), kRed));
  QualitySettings::set_render_scale(1);

  // The near face is about 810 units from the camera: inside the camera's own far plane of 1000
  // but beyond the 600 of level 2. Its 3000 units of width fill the view, so the corner pixel sees
  // it well clear of the small red box.
  box({0, 0, 800}, flat(kGreen), {3000, 3000, 1}).game_object().set_name("Far");
  QualitySettings::set_level(0);
  EXPECT_TRUE(near(frame().at(5, 5), kGreen));
  QualitySettings::set_level(2);  // far plane at 600 metres
  EXPECT_TRUE(near(frame().at(5, 5), kBackground));
}

TEST_F(RenderBehaviour, TheSunCastsShadowsAtTheHighestQualityOnly) {
  Camera& c = camera("Cam", {0, 8, -8}, {0, 0, 0});
  c.set_far_clip_plane(100);
  GameObject& sun = engine->create_object("Sun");
  sun.transform().set_euler_angles({90, 0, 0});  // straight down
  sun.add_component<Light>();
  GameObject& ground = engine->create_object("Ground");
  ground.add_component<MeshRenderer>(Mesh::plane(40, 40), Material::create(Color::white()));
  // With the sun straight above, the slab's shadow covers x and z from -1 to 1 on the ground,
  // which includes the probe at z = -0.8. The line from the probe to the camera has reached z =
  // -3.5 at the slab's height of 3, so the slab does not block the view.
  box({0, 3, 0}, Material::create(Color::white()), {2, 0.2f, 2});
  // The ground under the slab, seen past its edge from the camera.
  Vec3 probe_world{0, 0, -0.8f};
  // Draws a new frame at each call and reads the same ground point, so the two colours differ only
  // by what the quality level changes.
  auto probe = [&] {
    Vec3 s = c.world_to_screen_point(probe_world);
    return frame().at(static_cast<int>(s.x), render_test::kHeight - 1 - static_cast<int>(s.y));
  };
  QualitySettings::set_level(2);
  Color32 lit = probe();
  QualitySettings::set_level(0);
  Color32 shaded = probe();
  EXPECT_LT(shaded.r + 40, lit.r);
}

// The first frame is shown as soon as it is presented; a later one waits until the next frame
// is about to be drawn, so that the game's update runs while the rasteriser finishes it.
TEST_F(RenderBehaviour, PresentShowsTheFirstFrameAtOnceAndLaterOnesBeforeTheNext) {
  Window& w = *render_test::window();
  Renderer& r = *render_test::renderer();
  const std::uint64_t before = w.swap_count();
  r.render();
  r.present();
  if (before == 0) {
    EXPECT_EQ(w.swap_count(), 1u);
  }
  const std::uint64_t shown = w.swap_count();
  r.render();
  r.present();
  EXPECT_EQ(w.swap_count(), shown) << "held over";
  r.render();
  EXPECT_EQ(w.swap_count(), shown + 1) << "shown before the next frame was drawn";
}

TEST_F(RenderBehaviour, WorldToScreenPointFindsWhatIsDrawn) {
  Camera& c = camera("Cam", {3, 2, -10}, {0, 0, 0});
  // The box is only about 12 pixels wide, so a projected point that is off by more than half of
  // that misses it. The camera is off centre and tilted, which brings all three axes into the
  // test.
  box({1.5f, -1, 0}, flat(kRed), {0.6f, 0.6f, 0.6f});
  Vec3 s = c.world_to_screen_point({1.5f, -1, 0});
  EXPECT_GT(s.z, 0);
  Bitmap b = frame();
  EXPECT_TRUE(near(b.at(static_cast<int>(s.x), render_test::kHeight - 1 - static_cast<int>(s.y)), kRed));
  // This point is 10 units behind the camera, and a negative z is how the result tells so.
  EXPECT_LT(c.world_to_screen_point({3, 2, -20}).z, 0);
}

}  // namespace

namespace {

// A lamp lights a lit wall inside its cone and its range only; the sun is not the lamp.
TEST_F(RenderBehaviour, ASpotLampLightsWhatIsInItsConeAndRange) {
  camera("Cam", {0, 0, -10}, {0, 0, 0});
  GameObject& wall = engine->create_object("Wall");
  wall.add_component<MeshRenderer>(Mesh::box({12, 8, 0.2f}), Material::create(Color::rgba8(120, 120, 120)));
  const int mid = render_test::kWidth / 2, y = render_test::kHeight / 2;
  Bitmap dark = frame();

  // A white spot lamp of 30 degrees and 10 m, looking along +Z at the wall.
  auto spot_lamp = [&](const char* name, float x, float intensity) -> Light& {
    GameObject& o = engine->create_object(name);
    o.transform().set_position({x, 0, -4});
    o.transform().look_at({x, 0, 0});
    auto& l = o.add_component<Light>();
    l.set_type(Light::Type::Spot);
    l.set_color(Color::white());
    l.set_intensity(intensity);
    l.set_range(10);
    l.set_spot_angle(30);
    return l;
  };
  Light& light = spot_lamp("Lamp", 0, 2);
  GameObject& lamp = light.game_object();
  EXPECT_EQ(Light::sun(), nullptr) << "a lamp is not the sun";
  Bitmap lit = frame();
  EXPECT_GT(lit.at(mid, y).r, dark.at(mid, y).r + 40) << "inside the cone";
  EXPECT_NEAR(lit.at(mid + 100, y).r, dark.at(mid + 100, y).r, 2) << "outside the cone";

  light.set_range(3);  // the wall is 4 m away
  EXPECT_NEAR(frame().at(mid, y).r, dark.at(mid, y).r, 2);
  light.set_range(10);
  lamp.set_active(false);
  EXPECT_NEAR(frame().at(mid, y).r, dark.at(mid, y).r, 2);

  // Two such lamps side by side (a car's head lamps) light it as one of both their strengths.
  lamp.set_active(true);
  const Bitmap one = frame();
  light.set_intensity(1);
  spot_lamp("Twin", 0.6f, 1);
  lamp.transform().set_position({-0.6f, 0, -4});
  lamp.transform().look_at({-0.6f, 0, 0});
  const Bitmap two = frame();
  EXPECT_NEAR(two.at(mid, y).r, one.at(mid, y).r, 6);
  EXPECT_GT(two.at(mid, y).r, dark.at(mid, y).r + 40);
}

// The surface programs are put together from parts: each part alone, the usual sets and all of
// them at once compile and link.
TEST(SurfacePrograms, EachPartAloneAndAllTogetherBuild) {
  std::string why;
  if (!render_test::window(&why)) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << why;
  namespace src = shader_sources;
  const unsigned all = src::kTextured | src::kLit | src::kSpecular | src::kReflect | src::kShadows | src::kSpots |
                       src::kFog | src::kCutout;
  const unsigned sets[] = {0u,
                           src::kTextured | src::kCutout,
                           src::kGlyphs | src::kCutout | src::kFog,
                           src::kLit,
                           src::kLit | src::kSpecular | src::kFog,
                           src::kLit | src::kReflect,
                           src::kLit | src::kShadows,
                           src::with_spot_count(src::kLit | src::kSpots, 1),
                           src::with_spot_count(all, Light::kMaxSpots)};
  for (unsigned features : sets) {
    GlProgram program;
    std::string error;
    EXPECT_TRUE(program.build(src::surface_source(src::kSurfaceVertex, features).c_str(),
                              src::surface_source(src::kSurfaceFragment, features).c_str(), error))
        << "features " << features << ": " << error;
  }
}

}  // namespace
