#pragma once
// A coarse depth picture of the big solid boxes in a perspective view, drawn on the CPU before
// the frame, so that what lies wholly behind them (the blocks beyond a street's walls) can be
// left out before the rasteriser sees it. Both sides are conservative: a box marks only the
// cells of the picture it covers entirely, at the farthest depth it has there, and a thing is
// hidden only where every cell its outline touches is covered nearer than its nearest point.
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/mesh.hpp"

namespace platform {

class OcclusionMap {
 public:
  static constexpr int kWidth = 160, kHeight = 90;

  // `view` turns the world into the camera's view (looking along -Z); `fov_y_deg` and `aspect`
  // are the perspective's, `near_clip` and `far_clip` its planes.
  void begin(const Mat4& view, float fov_y_deg, float aspect, float near_clip, float far_clip);
  // The box `bounds` placed by `model`, solid all through.
  void add_occluder(const Mat4& model, const Bounds& bounds);
  // Whether the box `bounds` placed by `model` is hidden behind the occluders added.
  bool hidden(const Mat4& model, const Bounds& bounds) const;
  bool empty() const { return occluders_ == 0; }
  // Whether cell (x, y) of the picture (from its bottom left) lies wholly behind an occluder;
  // the cells cover the view in kWidth by kHeight equal parts.
  bool covered(int x, int y) const;

 private:
  struct Corner {
    float x, y;  // in the picture's cells
    float depth;
  };
  // False when a corner lies before the near plane.
  bool project(const Mat4& model, const Bounds& bounds, Vec3 view_space[8], Corner out[8]) const;

  Mat4 view_;
  float kx_ = 1, ky_ = 1, near_ = 0.1f, far_ = 1000;
  int occluders_ = 0;
  std::vector<float> depth_;  // per cell, the nearest covering depth; far where nothing covers it
  std::vector<float> row_a_, row_b_;
};

}  // namespace platform
