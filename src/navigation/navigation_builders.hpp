#pragma once
// Scene pieces of the navigation aids, built the way a scene editor would lay them out: the
// route object with its line, the guide arrow on a car, the minimap camera and its frame.
#include <memory>
#include <vector>

#include "navigation/detour_rule.hpp"
#include "navigation/edge.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace platform {
class Camera;
class GameObject;
class RectTransform;
class RenderTexture;
class Transform;
}  // namespace platform

namespace navigation {

class Arrow;
class MiniMapCamera;
class MiniMapNavigation;

// The route line: drawn only by the minimap camera, flat, in a colour no street or roof has.
inline constexpr float kRouteLineWidth = 6.0f;

MiniMapNavigation& build_mini_map_navigation(platform::Transform* parent,
                                             std::vector<platform::Ref<platform::GameObject>> points,
                                             std::vector<Edge> edges, std::vector<DetourRule> detours);

// Adds the "Arrow" child above the car with its bobbing model, and hands it to the car's
// drivetrain when the car has one.
Arrow& build_guide_arrow(platform::GameObject& car_root);

// A flat disc over `target`, seen only by the minimap camera; it goes when its target goes.
platform::GameObject& add_minimap_marker(platform::GameObject& target, platform::Color colour, float radius);

struct MiniMapView {
  MiniMapCamera* follower = nullptr;
  platform::Camera* camera = nullptr;
  std::shared_ptr<platform::RenderTexture> texture;
  // Draws the ground and the buildings of the whole city once, north up, into `city_picture`,
  // which lies flat under the minimap layer; then it switches itself off.
  platform::Camera* city_camera = nullptr;
  std::shared_ptr<platform::RenderTexture> city_picture;
};

// A top-down, heading-up orthographic camera drawing the minimap layer over the picture of the
// city (a square of `city_half_size` metres each way from the origin) into a square texture.
// The city does not change, so its picture is drawn once and only the route, the markers and
// the taxi are drawn each frame.
MiniMapView build_minimap_camera(float city_half_size, platform::Transform* parent = nullptr, int texture_size = 256);

}  // namespace navigation
