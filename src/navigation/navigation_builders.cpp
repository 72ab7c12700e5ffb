#include "navigation/navigation_builders.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/layers.hpp"
#include "navigation/arrow.hpp"
#include "navigation/arrow_model.hpp"
#include "navigation/mini_map_camera.hpp"
#include "navigation/mini_map_navigation.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/vehicle/vehicle_drivetrain.hpp"

namespace navigation {

using platform::Color;
using platform::Vec3;
namespace layers = foundation::layers;

namespace {

constexpr Color kRouteColour{1.0f, 0.16f, 0.72f, 1};
constexpr float kArrowHeight = 2.25f;
constexpr float kMiniMapHeight = 200;
// Half the side of the square shown, so the minimap spans 180 m.
constexpr float kMiniMapHalfView = 90;
constexpr Color kMiniMapBackground{0.18f, 0.2f, 0.22f, 1};
constexpr float kMarkerHeight = 3;

}  // namespace

MiniMapNavigation& build_mini_map_navigation(platform::Transform* parent,
                                             std::vector<platform::Ref<platform::GameObject>> points,
                                             std::vector<Edge> edges, std::vector<DetourRule> detours) {
  platform::GameObject& object = platform::create_object("MiniMapNavigation", parent);
  object.set_layer(layers::MiniMap);
  // Added before MiniMapNavigation, whose on_create looks for the line on its own object.
  auto& line = object.add_component<platform::LineRenderer>();
  line.set_use_world_space(true);
  line.set_alignment(platform::LineRenderer::Alignment::Horizontal);
  line.set_width(kRouteLineWidth);
  line.set_color(kRouteColour);
  // Nothing to draw until Nav supplies a route.
  line.set_position_count(0);
  auto& nav = object.add_component<MiniMapNavigation>();
  nav._points = std::move(points);
  nav._edges = std::move(edges);
  nav._detours = std::move(detours);
  // Set now as well as at creation, so a builder holding the scene open can use it at once.
  nav._line = &line;
  return nav;
}

Arrow& build_guide_arrow(platform::GameObject& car_root) {
  platform::GameObject& holder = platform::create_object("Arrow", &car_root.transform());
  holder.set_layer(car_root.layer());
  holder.transform().set_local_position({0, kArrowHeight, 0});
  auto& arrow = holder.add_component<Arrow>();
  build_arrow_model(holder);
  // The customer system reaches the arrow through the car's drivetrain.
  if (auto* drivetrain = car_root.get_component_in_children<platform::VehicleDrivetrain>(true)) {
    drivetrain->ArrowScript = &arrow;
  }
  return arrow;
}

platform::GameObject& add_minimap_marker(platform::GameObject& target, Color colour, float radius) {
  platform::GameObject& marker = platform::create_object("MiniMapMarker", &target.transform());
  marker.set_layer(layers::MiniMap);
  // Above the city's picture and under the taxi's own mark.
  marker.transform().set_local_position({0, kMarkerHeight, 0});
  auto material = platform::Material::create(colour, platform::Material::Shading::Unlit);
  material->set_emission(colour);
  auto& renderer = marker.add_component<platform::MeshRenderer>(platform::Mesh::cylinder(radius, 0.2f, 24), material);
  renderer.set_cast_shadows(false);
  renderer.set_receive_shadows(false);
  return marker;
}

namespace {

// Top-down from far enough above the tallest roof, with the city's distance fog off: it would
// wash the map out.
platform::Camera& top_down_camera(platform::GameObject& object, float half_view, int culling_mask,
                                  const std::shared_ptr<platform::RenderTexture>& target, platform::Component& owner) {
  object.set_layer(layers::MiniMap);
  // MiniMapCamera later changes only x and z, so the height set here is the one the following
  // camera keeps.
  object.transform().set_position({0, kMiniMapHeight, 0});
  // The pitch of 90 looks straight down, and yaw 0 keeps north up. The follower replaces only the
  // yaw; the city camera has no follower and stays north up.
  object.transform().set_euler_angles({90, 0, 0});
  auto& camera = object.add_component<platform::Camera>();
  camera.set_orthographic(true);
  camera.set_orthographic_size(half_view);
  camera.set_near_clip_plane(1);
  // From a height of 200 this reaches 100 below ground level, which leaves room for low terrain.
  camera.set_far_clip_plane(kMiniMapHeight + 100);
  camera.set_clear_flags(platform::Camera::ClearFlags::SolidColor);
  camera.set_background_color(kMiniMapBackground);
  camera.set_culling_mask(culling_mask);
  camera.set_target_texture(target);
  // Both callbacks share this flag, so the fog returns to whatever it was before the draw, on or
  // off. Each camera gets its own flag, made anew on every call of this function.
  auto fog_was_on = std::make_shared<bool>(false);
  camera.add_render_callbacks(
      owner,
      [fog_was_on](platform::Camera&) {
        *fog_was_on = platform::RenderSettings::fog();
        platform::RenderSettings::set_fog(false);
      },
      [fog_was_on](platform::Camera&) { platform::RenderSettings::set_fog(*fog_was_on); });
  return camera;
}

}  // namespace

MiniMapView build_minimap_camera(float city_half_size, platform::Transform* parent, int texture_size) {
  MiniMapView view;
  platform::GameObject& object = platform::create_object("MiniMapCamera", parent);
  auto& follower = object.add_component<MiniMapCamera>();
  view.texture = platform::RenderTexture::create(texture_size, texture_size);
  view.camera =
      &top_down_camera(object, kMiniMapHalfView, foundation::layer_bit(layers::MiniMap), view.texture, follower);
  view.camera->set_depth(-10);
  view.follower = &follower;

  // Three quarters of the minimap's own pixels per metre: the minimap is shown a little smaller
  // than it is drawn, so roads and blocks stay as sharp to the eye, in a little over half the
  // memory of a picture at full density.
  const float metres_per_pixel = 2 * kMiniMapHalfView / static_cast<float>(texture_size) / 0.75f;
  const int picture_size = std::clamp(static_cast<int>(std::ceil(2 * city_half_size / metres_per_pixel)), 16, 2048);
  view.city_picture = platform::RenderTexture::create(picture_size, picture_size);
  view.city_picture->set_depth_kept(false);
  // Flat, opaque colours: 16 bits a texel show them as they are.
  view.city_picture->set_low_colour(true);
  platform::GameObject& city_object = platform::create_object("MiniMapCityCamera", parent);
  platform::Camera& city = top_down_camera(
      city_object, city_half_size, foundation::layer_bit(layers::Ground) | foundation::layer_bit(layers::Building),
      view.city_picture, follower);
  // Before the minimap camera, which shows the picture in the same frame.
  city.set_depth(-20);
  platform::Ref<platform::Camera> city_ref = &city;
  city.add_render_callbacks(
      follower, [](platform::Camera&) {},
      [city_ref](platform::Camera&) {
        if (platform::Camera* c = city_ref.get()) c->set_enabled(false);
      });
  view.city_camera = &city;

  platform::GameObject& picture = platform::create_object("MiniMapCityPicture", parent);
  picture.set_layer(layers::MiniMap);
  auto material = platform::Material::create(Color::white(), platform::Material::Shading::Unlit);
  material->set_name("MiniMapCityPicture");
  material->set_render_texture(view.city_picture);
  auto& renderer = picture.add_component<platform::MeshRenderer>(
      platform::Mesh::plane(2 * city_half_size, 2 * city_half_size, 1), material);
  renderer.set_cast_shadows(false);
  renderer.set_receive_shadows(false);
  return view;
}

}  // namespace navigation
