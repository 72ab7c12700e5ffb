#pragma once
// The engine's generic interface shapes, drawn in code: white on transparent ground, to be
// tinted by the image that shows them. `size` is the sprite's width and height in pixels.
// Each is painted when first shown and shared from then on.
#include <memory>

namespace platform {

class Sprite;

class IconSprites {
 public:
  static constexpr int kDefaultSize = 128;

  static std::shared_ptr<Sprite> circle(int size = kDefaultSize);
  static std::shared_ptr<Sprite> ring(int size = kDefaultSize);
  // A panel or button ground with rounded corners.
  static std::shared_ptr<Sprite> rounded_rect(int size = kDefaultSize);
  // Points up; turn the image to point elsewhere.
  static std::shared_ptr<Sprite> arrow(int size = kDefaultSize);
  // Pivots at the sprite's centre and points up.
  static std::shared_ptr<Sprite> needle(int size = kDefaultSize);
  // A gauge face: a 270 degree scale with ticks, open at the bottom.
  static std::shared_ptr<Sprite> dial(int size = kDefaultSize);
};

}  // namespace platform
