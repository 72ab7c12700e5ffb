#include "platform/render/occlusion_map.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr float kFar = std::numeric_limits<float>::max();
constexpr float kOutside = -1;  // a grid corner outside an occluder's outline

// The eight corners of a box, by bits: x from bit 0, y from bit 1, z from bit 2.
Vec3 corner_of(const Bounds& b, int i) {
  return {b.center.x + ((i & 1) ? b.extents.x : -b.extents.x), b.center.y + ((i & 2) ? b.extents.y : -b.extents.y),
          b.center.z + ((i & 4) ? b.extents.z : -b.extents.z)};
}

// Three corners of each face.
constexpr int kFaces[6][3] = {{0, 2, 4}, {1, 3, 5}, {0, 1, 4}, {2, 3, 6}, {0, 1, 2}, {4, 5, 6}};

struct Point {
  float x, y;
};

float turn(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The convex outline of `p`, counter-clockwise, into `hull`; returns its corner count.
int convex_hull(std::array<Point, 8> p, std::array<Point, 16>& hull) {
  std::sort(p.begin(), p.end(), [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  int k = 0;
  for (int i = 0; i < 8; ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  for (int i = 6, lower = k + 1; i >= 0; --i) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
    hull[k++] = p[i];
  }
  return k - 1;
}

}  // namespace

void OcclusionMap::begin(const Mat4& view, float fov_y_deg, float aspect, float near_clip, float far_clip) {
  view_ = view;
  const float k = 1.0f / std::tan(fov_y_deg * kDegToRad * 0.5f);
  kx_ = k / aspect;
  ky_ = k;
  near_ = near_clip;
  far_ = far_clip;
  occluders_ = 0;
  depth_.assign(static_cast<std::size_t>(kWidth * kHeight), kFar);
}

bool OcclusionMap::project(const Mat4& model, const Bounds& bounds, Vec3 view_space[8], Corner out[8]) const {
  // Model and view only move, turn and stretch: the corners are the centre plus or minus the
  // box's three half axes, turned into view space once.
  const Mat4 mv = view_ * model;
  const bool affine = mv.at(3, 0) == 0 && mv.at(3, 1) == 0 && mv.at(3, 2) == 0 && mv.at(3, 3) == 1;
  const Vec3 c = mv.transform_point(bounds.center);
  const Vec3 ax = Vec3{mv.at(0, 0), mv.at(1, 0), mv.at(2, 0)} * bounds.extents.x;
  const Vec3 ay = Vec3{mv.at(0, 1), mv.at(1, 1), mv.at(2, 1)} * bounds.extents.y;
  const Vec3 az = Vec3{mv.at(0, 2), mv.at(1, 2), mv.at(2, 2)} * bounds.extents.z;
  for (int i = 0; i < 8; ++i) {
    const Vec3 v = affine ? c + ((i & 1) ? ax : ax * -1.0f) + ((i & 2) ? ay : ay * -1.0f) + ((i & 4) ? az : az * -1.0f)
                          : mv.transform_point(corner_of(bounds, i));
    const float d = -v.z;
    if (d < near_) return false;
    view_space[i] = v;
    out[i] = {(kx_ * v.x / d * 0.5f + 0.5f) * kWidth, (ky_ * v.y / d * 0.5f + 0.5f) * kHeight, d};
  }
  return true;
}

void OcclusionMap::add_occluder(const Mat4& model, const Bounds& bounds) {
  Vec3 v[8];
  Corner c[8];
  if (!project(model, bounds, v, c)) return;
  std::array<Point, 8> points{};
  float nearest = kFar, lo_x = kFar, hi_x = -kFar, lo_y = kFar, hi_y = -kFar;
  for (int i = 0; i < 8; ++i) {
    if (c[i].depth > far_) return;  // partly past the far plane, so partly not drawn
    points[static_cast<std::size_t>(i)] = {c[i].x, c[i].y};
    nearest = std::min(nearest, c[i].depth);
    lo_x = std::min(lo_x, c[i].x);
    hi_x = std::max(hi_x, c[i].x);
    lo_y = std::min(lo_y, c[i].y);
    hi_y = std::max(hi_y, c[i].y);
  }
  // A box that spans no whole cell covers none; one whose cells are all covered already, nearer
  // than any part of it, changes none.
  const int cx0 = std::max(0, static_cast<int>(std::ceil(lo_x))), cx1 = std::min(kWidth, static_cast<int>(hi_x));
  const int cy0 = std::max(0, static_cast<int>(std::ceil(lo_y))), cy1 = std::min(kHeight, static_cast<int>(hi_y));
  if (cx1 <= cx0 || cy1 <= cy0) return;
  bool adds = false;
  for (int y = cy0; y < cy1 && !adds; ++y) {
    for (int x = cx0; x < cx1 && !adds; ++x) adds = depth_[static_cast<std::size_t>(y * kWidth + x)] > nearest;
  }
  if (!adds) return;
  std::array<Point, 16> hull{};
  const int n = convex_hull(points, hull);
  if (n < 3) return;

  // Along the ray through a point of the screen (sx, sy), view space is depth * q with
  // q = (sx / kx, sy / ky, -1). A face n.p = c meets it at depth c / (n.q), and the ray enters
  // the box at the farthest of the faces whose outer side holds the eye (c < 0).
  Vec3 centre{};
  for (const Vec3& p : v) centre += p * 0.125f;
  struct Face {
    float a, b, c;  // 1 / depth = a * sx + b * sy + c
  };
  std::array<Face, 6> front{};
  int fronts = 0;
  for (const auto& f : kFaces) {
    const Vec3 p0 = v[f[0]];
    Vec3 normal = cross(v[f[1]] - p0, v[f[2]] - p0);
    if (dot(normal, p0 - centre) < 0) normal = normal * -1.0f;
    const float d = dot(normal, p0);
    if (d >= 0) continue;
    front[static_cast<std::size_t>(fronts++)] = {normal.x / (kx_ * d), normal.y / (ky_ * d), -normal.z / d};
  }
  if (fronts == 0) return;
  ++occluders_;

  float min_x = kFar, max_x = -kFar, min_y = kFar, max_y = -kFar;
  for (int i = 0; i < n; ++i) {
    min_x = std::min(min_x, hull[static_cast<std::size_t>(i)].x);
    max_x = std::max(max_x, hull[static_cast<std::size_t>(i)].x);
    min_y = std::min(min_y, hull[static_cast<std::size_t>(i)].y);
    max_y = std::max(max_y, hull[static_cast<std::size_t>(i)].y);
  }
  const int x0 = std::max(0, static_cast<int>(std::ceil(min_x))), x1 = std::min(kWidth, static_cast<int>(max_x));
  const int y0 = std::max(0, static_cast<int>(std::ceil(min_y))), y1 = std::min(kHeight, static_cast<int>(max_y));
  if (x1 <= x0 || y1 <= y0) return;
  const auto span = static_cast<std::size_t>(x1 - x0 + 1);
  row_a_.assign(span, kOutside);
  row_b_.assign(span, kOutside);
  std::vector<float>* below = &row_a_;
  std::vector<float>* here = &row_b_;
  for (int gy = y0; gy <= y1; ++gy) {
    // The outline is convex: along a row of grid points, the inside is one span, found from
    // the edges that cross the row, and narrowed a hair so that rounding never widens it.
    const float row_y = static_cast<float>(gy);
    float span_min = kFar, span_max = -kFar;
    for (int i = 0; i < n; ++i) {
      const Point a = hull[static_cast<std::size_t>(i)], b = hull[static_cast<std::size_t>(i + 1)];
      if ((a.y - row_y) * (b.y - row_y) > 0) continue;
      if (a.y == b.y) {
        span_min = std::min({span_min, a.x, b.x});
        span_max = std::max({span_max, a.x, b.x});
        continue;
      }
      const float x = a.x + (row_y - a.y) / (b.y - a.y) * (b.x - a.x);
      span_min = std::min(span_min, x);
      span_max = std::max(span_max, x);
    }
    span_min += 1e-3f;
    span_max -= 1e-3f;
    for (int gx = x0; gx <= x1; ++gx) {
      const Point p{static_cast<float>(gx), row_y};
      const bool inside = p.x >= span_min && p.x <= span_max;
      float depth = kOutside;
      if (inside) {
        const float sx = p.x / kWidth * 2 - 1, sy = p.y / kHeight * 2 - 1;
        float entry_inverse = kFar;
        for (int f = 0; f < fronts; ++f) {
          const Face& face = front[static_cast<std::size_t>(f)];
          entry_inverse = std::min(entry_inverse, face.a * sx + face.b * sy + face.c);
        }
        if (entry_inverse > 0) depth = 1.0f / entry_inverse;
      }
      (*here)[static_cast<std::size_t>(gx - x0)] = depth;
    }
    if (gy > y0) {
      // A cell counts as covered only when its four corners are inside the outline: the outline
      // is convex, so then the whole cell is.
      for (int gx = x0; gx < x1; ++gx) {
        const auto i = static_cast<std::size_t>(gx - x0);
        const float a = (*below)[i], b = (*below)[i + 1], c2 = (*here)[i], d = (*here)[i + 1];
        if (a < 0 || b < 0 || c2 < 0 || d < 0) continue;
        float& cell = depth_[static_cast<std::size_t>((gy - 1) * kWidth + gx)];
        cell = std::min(cell, std::max(std::max(a, b), std::max(c2, d)));
      }
    }
    std::swap(below, here);
  }
}

bool OcclusionMap::covered(int x, int y) const { return depth_[static_cast<std::size_t>(y * kWidth + x)] < kFar; }

bool OcclusionMap::hidden(const Mat4& model, const Bounds& bounds) const {
  if (occluders_ == 0) return false;
  Vec3 v[8];
  Corner c[8];
  if (!project(model, bounds, v, c)) return false;
  float min_x = kFar, max_x = -kFar, min_y = kFar, max_y = -kFar, nearest = kFar;
  for (const Corner& k : c) {
    min_x = std::min(min_x, k.x);
    max_x = std::max(max_x, k.x);
    min_y = std::min(min_y, k.y);
    max_y = std::max(max_y, k.y);
    nearest = std::min(nearest, k.depth);
  }
  if (max_x <= 0 || max_y <= 0 || min_x >= kWidth || min_y >= kHeight) return false;
  const int x0 = std::max(0, static_cast<int>(std::floor(min_x)));
  const int x1 = std::min(kWidth - 1, static_cast<int>(std::ceil(max_x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(min_y)));
  const int y1 = std::min(kHeight - 1, static_cast<int>(std::ceil(max_y)) - 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (depth_[static_cast<std::size_t>(y * kWidth + x)] >= nearest) return false;
    }
  }
  return true;
}

}  // namespace platform
