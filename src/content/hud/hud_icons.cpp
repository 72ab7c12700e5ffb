#include "content/hud/hud_icons.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace content {

namespace {

using platform::Color32;
using platform::Sprite;

// Signed distance of a pixel centre to a shape, in pixels (negative inside); edges get one
// pixel of soft coverage.
using Distance = std::function<float(float x, float y)>;

struct Layer {
  Distance shape;
  Color32 colour;
};

std::shared_ptr<Sprite> paint(const std::string& name, int w, int h, const std::vector<Layer>& layers) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float fx = static_cast<float>(x) + 0.5f;
      const float fy = static_cast<float>(y) + 0.5f;
      float r = 0, g = 0, b = 0, a = 0;
      for (const Layer& l : layers) {
        const float cover = std::clamp(0.5f - l.shape(fx, fy), 0.0f, 1.0f) * (static_cast<float>(l.colour.a) / 255.0f);
        r = r * (1 - cover) + static_cast<float>(l.colour.r) * cover;
        g = g * (1 - cover) + static_cast<float>(l.colour.g) * cover;
        b = b * (1 - cover) + static_cast<float>(l.colour.b) * cover;
        a = a + cover * (1 - a);
      }
      std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
      // Colours were blended over black; undo that so edges keep their hue.
      const float inv = a > 0 ? 1.0f / std::max(a, 1e-4f) : 0;
      px[i] = static_cast<std::uint8_t>(std::clamp(r * inv, 0.0f, 255.0f));
      px[i + 1] = static_cast<std::uint8_t>(std::clamp(g * inv, 0.0f, 255.0f));
      px[i + 2] = static_cast<std::uint8_t>(std::clamp(b * inv, 0.0f, 255.0f));
      px[i + 3] = static_cast<std::uint8_t>(std::clamp(a * 255.0f, 0.0f, 255.0f));
    }
  }
  return std::make_shared<Sprite>(name, w, h, std::move(px));
}

float box(float x, float y, float cx, float cy, float hw, float hh, float radius) {
  const float qx = std::fabs(x - cx) - (hw - radius);
  const float qy = std::fabs(y - cy) - (hh - radius);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

}  // namespace

std::shared_ptr<Sprite> HudIcons::RoundedRect(int width, int height, int radius, Color32 colour) {
  const float hw = static_cast<float>(width) / 2, hh = static_cast<float>(height) / 2;
  const float r = static_cast<float>(std::min(radius, std::min(width, height) / 2));
  return paint("RoundedRect", width, height,
               {{[=](float x, float y) { return box(x, y, hw, hh, hw, hh, r); }, colour}});
}

std::shared_ptr<Sprite> HudIcons::Disc(int size, Color32 colour) {
  const float c = static_cast<float>(size) / 2;
  return paint("Disc", size, size, {{[=](float x, float y) { return circle(x, y, c, c, c - 1); }, colour}});
}

std::shared_ptr<Sprite> HudIcons::HazardTriangle(int size, Color32 colour) {
  const float s = static_cast<float>(size);
  // Distance to an upward triangle of the given half width, centred on the sprite (rows run down).
  auto triangle = [s](float x, float y, float half) {
    const float cx = s / 2, base = s / 2 + half * 0.55f, apex = s / 2 - half * 1.05f;
    auto outside = [&](float x0, float y0, float x1, float y1) {
      const float ex = x1 - x0, ey = y1 - y0;
      return (ey * (x - x0) - ex * (y - y0)) / std::max(std::hypot(ex, ey), 1e-6f);
    };
    return std::max({outside(cx, apex, cx + half, base), outside(cx + half, base, cx - half, base),
                     outside(cx - half, base, cx, apex)});
  };
  const float stroke = s * 0.035f;
  auto sign = [=](float x, float y) {
    return std::min(std::fabs(triangle(x, y, s * 0.45f)) - stroke, std::fabs(triangle(x, y, s * 0.22f)) - stroke);
  };
  return paint("HazardTriangle", size, size, {{sign, colour}});
}

std::shared_ptr<Sprite> HudIcons::Avatar(int size, Color32 background, Color32 figure) {
  const float s = static_cast<float>(size), c = s / 2;
  auto disc = [=](float x, float y) { return circle(x, y, c, c, c - 1); };
  auto person = [=](float x, float y) {
    const float head = circle(x, y, c, s * 0.38f, s * 0.17f);
    const float body = std::max(circle(x, y, c, s * 0.95f, s * 0.36f), circle(x, y, c, c, c - 1));
    return std::min(head, body);
  };
  return paint("Avatar", size, size, {{disc, background}, {person, figure}});
}

}  // namespace content
