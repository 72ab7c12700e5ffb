#pragma once
// Scene pieces of the navigation aids, built the way a scene editor would lay them out: the
// route object with its line, the guide arrow on a car, the minimap camera and its frame.
#include <memory>
#include <vector>

#include "navigation/detour_rule.hpp"
#include "navigation/edge.hpp"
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

struct MiniMapView {
  MiniMapCamera* follower = nullptr;
  platform::Camera* camera = nullptr;
  std::shared_ptr<platform::RenderTexture> texture;
};

// A top-down, heading-up orthographic camera drawing the ground, the buildings and the
// minimap layer into a square texture.
MiniMapView build_minimap_camera(platform::Transform* parent = nullptr, int texture_size = 256);

}  // namespace navigation
