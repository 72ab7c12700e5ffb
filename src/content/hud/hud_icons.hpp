#pragma once
// The play HUD's own pictures, painted on the engine's icon canvas: button and panel grounds of
// any size and colour, the hazard sign and the driver's picture. The car's equipment icons are
// in CarIcons. Grounds and signs are painted when first shown and shared from then on.
#include <memory>

#include "platform/core/math.hpp"
#include "platform/ui/sprite.hpp"

namespace content {

class HudIcons {
 public:
  // A rounded rectangle: buttons, panels, the pedal.
  static std::shared_ptr<platform::Sprite> RoundedRect(int width, int height, int radius, platform::Color32 colour);
  static std::shared_ptr<platform::Sprite> Disc(int size, platform::Color32 colour);
  // The hazard lights' sign: a triangle inside a triangle, outlines only.
  static std::shared_ptr<platform::Sprite> HazardTriangle(int size, platform::Color32 colour);
  // A circular arrow turning back on itself: go again.
  static std::shared_ptr<platform::Sprite> Retry(int size, platform::Color32 colour);
  // A play triangle on a screen: watch a video.
  static std::shared_ptr<platform::Sprite> Video(int size, platform::Color32 colour);
  // A head-and-shoulders silhouette on a disc: the driver's picture.
  static std::shared_ptr<platform::Sprite> Avatar(int size, platform::Color32 background, platform::Color32 figure);
};

}  // namespace content
