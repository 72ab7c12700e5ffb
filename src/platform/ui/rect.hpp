#pragma once
// An axis-aligned rectangle; UI coordinates have their origin at the bottom left, y up.
#include <algorithm>

#include "platform/core/math.hpp"

namespace platform {

struct Rect {
  Vec2 min;
  Vec2 max;

  static Rect from_corners(Vec2 a, Vec2 b) {
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool empty() const { return width() <= 0 || height() <= 0; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const Rect&) const = default;
};

}  // namespace platform
