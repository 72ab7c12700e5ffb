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

// A thick segment from (ax, ay) to (bx, by).
float segment(float x, float y, float ax, float ay, float bx, float by, float half_width) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  const float t = std::clamp((px * dx + py * dy) / std::max(dx * dx + dy * dy, 1e-6f), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t) - half_width;
}

Color32 darker(Color32 c) {
  return {static_cast<std::uint8_t>(c.r * 3 / 5), static_cast<std::uint8_t>(c.g * 3 / 5),
          static_cast<std::uint8_t>(c.b * 3 / 5), c.a};
}

}  // namespace

std::shared_ptr<Sprite> HudIcons::RoundedRect(int width, int height, int radius, Color32 colour) {
  const float hw = static_cast<float>(width) / 2, hh = static_cast<float>(height) / 2;
  const float r = static_cast<float>(std::min(radius, std::min(width, height) / 2));
  return paint("RoundedRect", width, height, {{[=](float x, float y) { return box(x, y, hw, hh, hw, hh, r); }, colour}});
}

std::shared_ptr<Sprite> HudIcons::Disc(int size, Color32 colour) {
  const float c = static_cast<float>(size) / 2;
  return paint("Disc", size, size, {{[=](float x, float y) { return circle(x, y, c, c, c - 1); }, colour}});
}

std::shared_ptr<Sprite> HudIcons::SteeringWheel(int size, Color32 colour) {
  const float c = static_cast<float>(size) / 2;
  const float rim = c * 0.14f;
  auto wheel = [=](float x, float y) {
    const float ring = std::fabs(circle(x, y, c, c, c - rim - 1)) - rim;
    const float hub = circle(x, y, c, c, c * 0.2f);
    // Rows run from the top: the spokes go left, right and down from the hub.
    const float left = segment(x, y, c, c, rim, c, rim * 0.6f);
    const float right = segment(x, y, c, c, 2 * c - rim, c, rim * 0.6f);
    const float down = segment(x, y, c, c, c, 2 * c - rim, rim * 0.6f);
    return std::min({ring, hub, left, right, down});
  };
  return paint("SteeringWheel", size, size, {{wheel, colour}});
}

std::shared_ptr<Sprite> HudIcons::Arrow(int size, int dir, Color32 colour) {
  const float s = static_cast<float>(size);
  const float tip = dir < 0 ? s * 0.2f : s * 0.8f, back = dir < 0 ? s * 0.75f : s * 0.25f;
  const float top = s * 0.2f, mid = s * 0.5f, bottom = s * 0.8f;
  // Distance to the triangle's outline, negative inside (each edge function is positive outside).
  auto triangle = [=](float x, float y) {
    auto outside = [&](float x0, float y0, float x1, float y1) {
      const float ex = x1 - x0, ey = y1 - y0;
      const float side = (ex * (y - y0) - ey * (x - x0)) / std::max(std::hypot(ex, ey), 1e-6f);
      return dir < 0 ? side : -side;
    };
    return std::max({outside(back, top, tip, mid), outside(tip, mid, back, bottom), outside(back, bottom, back, top)});
  };
  auto outline = [=](float x, float y) { return std::fabs(triangle(x, y)) - s * 0.03f; };
  return paint("Arrow", size, size, {{triangle, colour}, {outline, darker(colour)}});
}

std::shared_ptr<Sprite> HudIcons::Pedal(int width, int height, Color32 colour) {
  const float hw = static_cast<float>(width) / 2, hh = static_cast<float>(height) / 2;
  auto plate = [=](float x, float y) { return box(x, y, hw, hh, hw - 1, hh - 1, hw * 0.3f); };
  auto ribs = [=](float x, float y) {
    float best = 1e9f;
    for (int i = 1; i <= 5; ++i) {
      const float ry = static_cast<float>(i) * static_cast<float>(height) / 6.0f;
      best = std::min(best, segment(x, y, hw * 0.4f, ry, hw * 1.6f, ry, static_cast<float>(height) * 0.02f));
    }
    return best;
  };
  return paint("Pedal", width, height, {{plate, colour}, {ribs, darker(colour)}});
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
