/*
 * Paints smooth-edged shapes into a buffer of coverage values and turns it into RGBA bytes or a
 * sprite. Each shape method reduces itself to an inside test and a box in picture units, then
 * hands both to apply, which alone writes alpha_. Shapes blend in the order of the calls, so a cut
 * removes only what was painted before it. Colour enters only at the end, in to_rgba, where the
 * rows are flipped as well.
 */
#include "platform/render/icon_canvas.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/ui/sprite.hpp"

namespace platform {

namespace {
constexpr int kSamples = 4;
// Used by both the constructor and shared(), so a request for 4 pixels and one for 8 lead to the
// same key and the same picture.
int side(int pixels) { return std::clamp(pixels, 8, 2048); }

// Projects p on the line through a and b and clamps the result to the segment, so past an end the
// distance is to that end point; this is what rounds a stroke's ends. When a equals b, t stays 0
// and the stroke is a dot.
float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  return (ap - ab * t).length();
}

// Shifts atan2's negative half up by a full turn: straight down is 270, not -90.
float angle_of(Vec2 d) {
  float a = std::atan2(d.y, d.x) * kRadToDeg;
  return a < 0 ? a + 360 : a;
}

// Measures both the angle and the span forward from a0, so a sweep may cross zero. From -45 to 225
// the span is 270: 330 lies 15 degrees in and passes, 300 lies 345 in and fails. A full turn
// returns early because fmod would shrink 360 to 0.
bool angle_within(float a, float a0, float a1) {
  float span = a1 - a0;
  if (span >= 360) return true;
  float d = std::fmod(a - a0, 360.0f);
  if (d < 0) d += 360;
  float s = std::fmod(span, 360.0f);
  if (s < 0) s += 360;
  return d <= s;
}
}  // namespace

// Members are initialised in the order the class declares them, so the clamped sides are ready
// when the scale and the buffer size are taken from them.
IconCanvas::IconCanvas(int width, int height)
    : width_(side(width)),
      height_(side(height)),
      pixels_per_unit_(static_cast<float>(std::min(width_, height_))),
      alpha_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0.0f) {}

Vec2 IconCanvas::extent() const {
  return {static_cast<float>(width_) / pixels_per_unit_, static_cast<float>(height_) / pixels_per_unit_};
}

// The inside test is a template parameter, so the shapes' lambdas are called directly rather than
// through a std::function for every sample.
template <class Shape>
void IconCanvas::apply(const Shape& shape, Vec2 min, Vec2 max, bool cut, Vec2 inner_min, Vec2 inner_max) {
  const float n = pixels_per_unit_;
  // Pixels wholly inside the inner box are covered without sampling.
  const int ix0 = static_cast<int>(std::ceil(inner_min.x * n)), iy0 = static_cast<int>(std::ceil(inner_min.y * n));
  // Pixel x spans x to x + 1, hence the 1 taken off the upper bound. An empty box at the origin
  // gives ix0 = 0 and ix1 = -1, which no pixel meets.
  const int ix1 = static_cast<int>(std::floor(inner_max.x * n)) - 1,
            iy1 = static_cast<int>(std::floor(inner_max.y * n)) - 1;
  // The box grows by a pixel on each side against rounding and is then cut to the canvas; a box
  // wholly outside leaves the loops nothing to do.
  const int x0 = std::max(0, static_cast<int>(std::floor(min.x * n)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(min.y * n)) - 1);
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(max.x * n)) + 1);
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(max.y * n)) + 1);
  // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875 of the pixel.
  auto sample = [&](int x, int y, int sx, int sy) {
    return shape(Vec2{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / n,
                      (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / n});
  };
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const bool inner = x >= ix0 && x <= ix1 && y >= iy0 && y <= iy1;
      // The shapes are wider than a pixel: when the four corner samples agree, so do the rest.
      constexpr int e = kSamples - 1;
      const int corners =
          inner ? 4
                : int{sample(x, y, 0, 0)} + int{sample(x, y, e, 0)} + int{sample(x, y, 0, e)} + int{sample(x, y, e, e)};
      int hits = 0;
      if (corners == 4) {
        hits = kSamples * kSamples;
      } else if (corners > 0) {
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) hits += sample(x, y, sx, sy) ? 1 : 0;
        }
      }
      if (hits == 0) continue;
      float cov = static_cast<float>(hits) / (kSamples * kSamples);
      float& a = alpha_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
      // Painting half coverage over half gives 0.75, cutting half out of half leaves 0.25; both
      // formulas keep the value within 0..1.
      a = cut ? a * (1 - cov) : a + cov * (1 - a);
    }
  }
}

void IconCanvas::paint(const Inside& shape, Vec2 min, Vec2 max) { apply(shape, min, max, false); }

void IconCanvas::circle(Vec2 c, float r, bool cut) {
  // The inner box is the square inscribed in the circle.
  const float in = r * 0.7071f;
  // 0.7071 is just below half the square root of two, so the corners of the inner box stay within
  // the circle.
  apply([=](Vec2 p) { return (p - c).length() <= r; }, {c.x - r, c.y - r}, {c.x + r, c.y + r}, cut,
        {c.x - in, c.y - in}, {c.x + in, c.y + in});
}

// r is the middle of the band: radius 0.42 and thickness 0.1 fill from 0.37 to 0.47.
void IconCanvas::ring(Vec2 c, float r, float thickness, bool cut) {
  const float h = thickness * 0.5f, out = r + h;
  apply([=](Vec2 p) { return std::fabs((p - c).length() - r) <= h; }, {c.x - out, c.y - out}, {c.x + out, c.y + out},
        cut);
}

void IconCanvas::arc(Vec2 c, float r, float thickness, float a0, float a1, bool cut) {
  const float h = thickness * 0.5f;
  // Only the box around the swept part is sampled: both ends, and the outermost points of the
  // quarter turns that lie inside the sweep.
  auto at = [c](float radius, float degrees) {
    const float a = degrees * kDegToRad;
    return Vec2{c.x + std::cos(a) * radius, c.y + std::sin(a) * radius};
  };
  Vec2 lo = at(r - h, a0), hi = lo;
  auto grow = [&](Vec2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  };
  for (float radius : {r - h, r + h}) {
    grow(at(radius, a0));
    grow(at(radius, a1));
  }
  // Only the outer edge matters here, as the inner one never reaches farther along an axis. For a
  // sweep from -45 to 225 the axes at 0, 90 and 180 widen the box, while 270 falls in the gap.
  for (int quarter = 0; quarter < 4; ++quarter) {
    const auto axis = static_cast<float>(quarter * 90);
    if (angle_within(axis, a0, a1)) grow(at(r + h, axis));
  }
  apply([=](Vec2 p) { return std::fabs((p - c).length() - r) <= h && angle_within(angle_of(p - c), a0, a1); }, lo, hi,
        cut);
}

void IconCanvas::line(Vec2 a, Vec2 b, float width, bool cut) {
  const float h = width * 0.5f;
  // The box is widened by half the stroke so that the round ends are not clipped.
  apply([=](Vec2 p) { return segment_distance(p, a, b) <= h; }, {std::min(a.x, b.x) - h, std::min(a.y, b.y) - h},
        {std::max(a.x, b.x) + h, std::max(a.y, b.y) + h}, cut);
}

void IconCanvas::polygon(const std::vector<Vec2>& pts, bool cut) {
  if (pts.size() < 3) return;
  Vec2 lo = pts[0], hi = pts[0];
  for (Vec2 p : pts) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  apply(
      [&pts](Vec2 p) {
        bool in = false;
        // Even-odd rule: each edge crossed to the right of p flips the answer. j starts at the
        // last point, which closes the outline.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          // The first test skips level edges, so the division below never meets a zero height, and
          // it counts a corner shared by two edges consistently.
          if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
              p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
            in = !in;
          }
        }
        return in;
      },
      lo, hi, cut);
}

void IconCanvas::rounded_rect(Vec2 min, Vec2 max, float radius, bool cut) {
  apply(
      [=](Vec2 p) {
        // qx and qy tell how far p lies beyond the corner centres; along the straight sides one of
        // them is 0, so only the corners are rounded. The inner box handed on below is the
        // full-width band between the corner rows.
        float qx = std::max(std::max(min.x + radius - p.x, p.x - (max.x - radius)), 0.0f);
        float qy = std::max(std::max(min.y + radius - p.y, p.y - (max.y - radius)), 0.0f);
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && qx * qx + qy * qy <= radius * radius;
      },
      min, max, cut, {min.x, min.y + radius}, {max.x, max.y - radius});
}

float IconCanvas::coverage(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return alpha_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

std::vector<std::uint8_t> IconCanvas::to_rgba(Color32 colour) const {
  const auto w = static_cast<std::size_t>(width_);
  std::vector<std::uint8_t> px(w * static_cast<std::size_t>(height_) * 4);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Sprites store their top row first.
      std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * w + static_cast<std::size_t>(x)) * 4;
      // The colour is written unscaled even where nothing is painted; coverage goes into the alpha
      // byte alone, where adding 0.5 rounds to nearest.
      px[i] = colour.r;
      px[i + 1] = colour.g;
      px[i + 2] = colour.b;
      px[i + 3] = static_cast<std::uint8_t>(clamp01(coverage(x, y)) * static_cast<float>(colour.a) + 0.5f);
    }
  }
  return px;
}

std::shared_ptr<Sprite> IconCanvas::to_sprite(std::string name, Color32 colour) const {
  return std::make_shared<Sprite>(std::move(name), width_, height_, to_rgba(colour));
}

std::shared_ptr<Sprite> IconCanvas::shared(const std::string& name, int width, int height, Color32 colour,
                                           std::function<void(IconCanvas&)> draw) {
  static std::map<std::string, std::shared_ptr<Sprite>> kept;
  const int w = side(width), h = side(height);
  // The key leaves `draw` out: a later call with the same name, size and colour gets the first
  // sprite, whatever it would have painted.
  std::string key = name + "/" + std::to_string(w) + "x" + std::to_string(h) + "/" + std::to_string(colour.r) + "," +
                    std::to_string(colour.g) + "," + std::to_string(colour.b) + "," + std::to_string(colour.a);
  std::shared_ptr<Sprite>& slot = kept[key];
  if (!slot) {
    // Everything is captured by value because the painter can run after this call has returned.
    slot = std::make_shared<Sprite>(name, w, h, [w, h, colour, draw = std::move(draw)] {
      IconCanvas k(w, h);
      draw(k);
      return k.to_rgba(colour);
    });
  }
  return slot;
}

}  // namespace platform
