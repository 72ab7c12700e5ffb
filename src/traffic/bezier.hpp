#pragma once
// Quadratic Bézier sampling for the rounded corners of the traffic roads.
#include <vector>

#include "platform/core/math.hpp"

namespace traffic {

class Bezier {
 public:
  // (1 − t)²·p0 + 2t(1 − t)·p1 + t²·p2 with t clamped to 0…1; p1 is the control point.
  static platform::Vec3 GetPoint(platform::Vec3 p0, platform::Vec3 p1, platform::Vec3 p2, float t);
  // GetPoint at d / step for d = 0, 1, … while d ≤ step.
  static std::vector<platform::Vec3> GetPointList(platform::Vec3 _p0, platform::Vec3 _p1, platform::Vec3 _p2,
                                                  float step);
  // The `smooth` + 1 points of a curve from a to b with control point c; empty when `smooth` < 0.
  static std::vector<platform::Vec3> GetPoints(platform::Vec3 a, platform::Vec3 b, platform::Vec3 c, int smooth);
};

}  // namespace traffic
