/*
 * Samples quadratic curves into point lists; both list builders go through GetPoint, so its
 * clamping of t holds for them too.
 */
#include "traffic/bezier.hpp"

namespace traffic {

using platform::Vec3;

Vec3 Bezier::GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
  t = platform::clamp01(t);
  const float u = 1 - t;
  return p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
}

std::vector<Vec3> Bezier::GetPointList(Vec3 _p0, Vec3 _p1, Vec3 _p2, float step) {
  std::vector<Vec3> out;
  // Negated so that NaN is turned away along with zero and negatives.
  if (!(step > 0)) return out;
  // A fractional step stops short of the end: 2.5 gives t = 0, 0.4 and 0.8.
  for (int d = 0; static_cast<float>(d) <= step; ++d)
    out.push_back(GetPoint(_p0, _p1, _p2, static_cast<float>(d) / step));
  return out;
}

std::vector<Vec3> Bezier::GetPoints(Vec3 a, Vec3 b, Vec3 c, int smooth) {
  std::vector<Vec3> out;
  if (smooth < 0) return out;
  // A curve of no segments is its start point alone.
  if (smooth == 0) return {GetPoint(a, c, b, 0)};
  for (int i = 0; i <= smooth; ++i)
    out.push_back(GetPoint(a, c, b, static_cast<float>(i) / static_cast<float>(smooth)));
  return out;
}

}  // namespace traffic
