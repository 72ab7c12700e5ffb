#include "navigation/navigation_builders.hpp"

#include <cmath>

#include "foundation/layers.hpp"
#include "navigation/arrow.hpp"
#include "navigation/arrow_model.hpp"
#include "navigation/mini_map_camera.hpp"
#include "navigation/mini_map_navigation.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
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
constexpr float kMiniMapHalfView = 90;

}  // namespace

MiniMapNavigation& build_mini_map_navigation(platform::Transform* parent,
                                             std::vector<platform::Ref<platform::GameObject>> points,
                                             std::vector<Edge> edges, std::vector<DetourRule> detours) {
  platform::GameObject& object = platform::create_object("MiniMapNavigation", parent);
  object.set_layer(layers::MiniMap);
  auto& line = object.add_component<platform::LineRenderer>();
  line.set_use_world_space(true);
  line.set_alignment(platform::LineRenderer::Alignment::Horizontal);
  line.set_width(kRouteLineWidth);
  line.set_color(kRouteColour);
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

MiniMapView build_minimap_camera(platform::Transform* parent, int texture_size) {
  platform::GameObject& object = platform::create_object("MiniMapCamera", parent);
  object.set_layer(layers::MiniMap);
  object.transform().set_position({0, kMiniMapHeight, 0});
  object.transform().set_euler_angles({90, 0, 0});
  MiniMapView view;
  view.texture = platform::RenderTexture::create(texture_size, texture_size);
  auto& camera = object.add_component<platform::Camera>();
  camera.set_orthographic(true);
  camera.set_orthographic_size(kMiniMapHalfView);
  camera.set_near_clip_plane(1);
  camera.set_far_clip_plane(kMiniMapHeight + 100);
  camera.set_depth(-10);
  camera.set_clear_flags(platform::Camera::ClearFlags::SolidColor);
  camera.set_background_color(Color{0.18f, 0.2f, 0.22f, 1});
  camera.set_culling_mask(foundation::layer_bit(layers::Ground) | foundation::layer_bit(layers::Building) |
                          foundation::layer_bit(layers::MiniMap));
  camera.set_target_texture(view.texture);
  auto& follower = object.add_component<MiniMapCamera>();
  // The map is seen from high above: the city's distance fog would wash it out.
  auto fog_was_on = std::make_shared<bool>(false);
  camera.add_render_callbacks(
      follower,
      [fog_was_on](platform::Camera&) {
        *fog_was_on = platform::RenderSettings::fog();
        platform::RenderSettings::set_fog(false);
      },
      [fog_was_on](platform::Camera&) { platform::RenderSettings::set_fog(*fog_was_on); });
  view.camera = &camera;
  view.follower = &follower;
  return view;
}

}  // namespace navigation
