#pragma once
// The play HUD's own pictures, drawn in code with soft edges: button and panel grounds of any
// size and colour, the hazard sign and the driver's picture. The engine's icon set draws the rest.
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
  // A head-and-shoulders silhouette on a disc: the driver's picture.
  static std::shared_ptr<platform::Sprite> Avatar(int size, platform::Color32 background, platform::Color32 figure);
};

}  // namespace content
