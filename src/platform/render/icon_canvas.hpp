#pragma once
// A square coverage picture that icons are painted on with simple shapes, each pixel sampled
// 4 x 4 times for smooth edges. Coordinates run 0..1 across the picture, y up.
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

  explicit IconCanvas(int size);

  // Adds the shape to the picture, or cuts it out of what is painted so far.
  void paint(const Inside& shape, Vec2 min = {0, 0}, Vec2 max = {1, 1});
  void erase(const Inside& shape, Vec2 min = {0, 0}, Vec2 max = {1, 1});

  void circle(Vec2 c, float r, bool cut = false);
  void ring(Vec2 c, float r, float thickness, bool cut = false);
  // A ring from angle a0 to a1 (degrees, counter-clockwise from the right).
  void arc(Vec2 c, float r, float thickness, float a0, float a1, bool cut = false);
  // A stroke with round ends.
  void line(Vec2 a, Vec2 b, float width, bool cut = false);
  void polygon(const std::vector<Vec2>& points, bool cut = false);
  void rounded_rect(Vec2 min, Vec2 max, float radius, bool cut = false);

  int size() const { return size_; }
  float coverage(int x, int y) const;  // y counted from the bottom
  // White where painted, transparent elsewhere, so that an image's colour tints it.
  std::shared_ptr<Sprite> to_sprite(std::string name) const;

 private:
  void apply(const Inside& shape, Vec2 min, Vec2 max, bool cut);

  int size_;
  std::vector<float> alpha_;
};

}  // namespace platform
