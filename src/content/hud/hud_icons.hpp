#pragma once
// The play HUD's pictures, drawn in code: flat shapes with soft edges, made once and shared by
// every image that shows them.
#include <memory>

#include "platform/core/math.hpp"
#include "platform/ui/sprite.hpp"

namespace content {

class HudIcons {
 public:
  // A rounded rectangle: buttons, panels, the pedal.
  static std::shared_ptr<platform::Sprite> RoundedRect(int width, int height, int radius, platform::Color32 colour);
  static std::shared_ptr<platform::Sprite> Disc(int size, platform::Color32 colour);
  // A wheel rim with three spokes.
  static std::shared_ptr<platform::Sprite> SteeringWheel(int size, platform::Color32 colour);
  // A triangle pointing left (dir -1) or right (dir 1).
  static std::shared_ptr<platform::Sprite> Arrow(int size, int dir, platform::Color32 colour);
  // A pedal: a rounded plate with grip ribs.
  static std::shared_ptr<platform::Sprite> Pedal(int width, int height, platform::Color32 colour);
  // A head-and-shoulders silhouette on a disc: the driver's picture.
  static std::shared_ptr<platform::Sprite> Avatar(int size, platform::Color32 background, platform::Color32 figure);
};

}  // namespace content
