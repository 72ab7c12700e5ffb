#pragma once
// A coverage picture that icons and interface grounds are painted on with simple shapes, each
// pixel sampled 4 x 4 times for smooth edges. One unit is the picture's shorter side: a square
// picture runs 0..1 both ways, a wide one 0..width/height across. Origin at the bottom left,
// y up.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {

class Sprite;

class IconCanvas {
 public:
  using Inside = std::function<bool(Vec2)>;

  explicit IconCanvas(int size) : IconCanvas(size, size) {}
  IconCanvas(int width, int height);

  // Adds a shape of its own to the picture; only the box from `min` to `max` is sampled. The
  // shapes below take `cut` to cut themselves out of what is painted so far instead.
  void paint(const Inside& shape, Vec2 min, Vec2 max);

  void circle(Vec2 c, float r, bool cut = false);
  void ring(Vec2 c, float r, float thickness, bool cut = false);
  // A ring from angle a0 to a1 (degrees, counter-clockwise from the right).
  void arc(Vec2 c, float r, float thickness, float a0, float a1, bool cut = false);
  // A stroke with round ends.
  void line(Vec2 a, Vec2 b, float width, bool cut = false);
  void polygon(const std::vector<Vec2>& points, bool cut = false);
  // The one rounded rectangle painter: icons, buttons and panel grounds.
  void rounded_rect(Vec2 min, Vec2 max, float radius, bool cut = false);

  int width() const { return width_; }
  int height() const { return height_; }
  // The picture's extent in units.
  Vec2 extent() const;
  float coverage(int x, int y) const;  // y counted from the bottom
  // `colour` where painted (its alpha scaled by the coverage), transparent elsewhere. White,
  // the default, lets an image's colour tint it.
  std::shared_ptr<Sprite> to_sprite(std::string name, Color32 colour = {255, 255, 255, 255}) const;
  // The same picture as RGBA8 bytes, top row first.
  std::vector<std::uint8_t> to_rgba(Color32 colour = {255, 255, 255, 255}) const;

  // A sprite that `draw` paints on a fresh canvas the first time the sprite is shown, kept for
  // the rest of the run: a play scene asks for the same icons each time it loads. The same
  // name, size and colour give the same sprite.
  static std::shared_ptr<Sprite> shared(const std::string& name, int width, int height, Color32 colour,
                                        std::function<void(IconCanvas&)> draw);

 private:
  // Samples `shape` over the box from `min` to `max`; pixels wholly inside the inner box are
  // known to be covered.
  template <class Shape>
  void apply(const Shape& shape, Vec2 min, Vec2 max, bool cut, Vec2 inner_min = {}, Vec2 inner_max = {});

  int width_;
  int height_;
  float pixels_per_unit_;
  std::vector<float> alpha_;
};

}  // namespace platform
