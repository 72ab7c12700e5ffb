#include "content/hud/hud_icons.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/icon_canvas.hpp"

namespace content {

namespace {

using platform::Color32;
using platform::IconCanvas;
using platform::Sprite;
using platform::Vec2;

// The disc of a round picture, one pixel inside its square.
void disc(IconCanvas& k, int size) { k.circle({0.5f, 0.5f}, 0.5f - 1.0f / static_cast<float>(std::max(size, 1))); }

// An upward triangle's outline around the picture's centre; `half` is its half width.
void triangle_outline(IconCanvas& k, float half, float stroke) {
  const Vec2 apex{0.5f, 0.5f + half * 1.05f}, right{0.5f + half, 0.5f - half * 0.55f},
      left{0.5f - half, 0.5f - half * 0.55f};
  k.line(apex, right, stroke * 2);
  k.line(right, left, stroke * 2);
  k.line(left, apex, stroke * 2);
}

}  // namespace

std::shared_ptr<Sprite> HudIcons::RoundedRect(int width, int height, int radius, Color32 colour) {
  return IconCanvas::shared("RoundedRect", width, height, colour, [radius](IconCanvas& k) {
    const Vec2 extent = k.extent();
    const float unit = static_cast<float>(std::min(k.width(), k.height()));
    k.rounded_rect({0, 0}, extent, std::min(static_cast<float>(radius) / unit, 0.5f));
  });
}

std::shared_ptr<Sprite> HudIcons::Disc(int size, Color32 colour) {
  return IconCanvas::shared("Disc", size, size, colour, [size](IconCanvas& k) { disc(k, size); });
}

std::shared_ptr<Sprite> HudIcons::HazardTriangle(int size, Color32 colour) {
  return IconCanvas::shared("HazardTriangle", size, size, colour, [](IconCanvas& k) {
    triangle_outline(k, 0.45f, 0.035f);
    triangle_outline(k, 0.22f, 0.035f);
  });
}

std::shared_ptr<Sprite> HudIcons::Retry(int size, Color32 colour) {
  return IconCanvas::shared("Retry", size, size, colour, [](IconCanvas& k) {
    // Three quarters of a ring, open at the top right, with the arrow head at its open end.
    k.arc({0.5f, 0.5f}, 0.32f, 0.1f, 90, 360);
    k.polygon({{0.5f, 0.95f}, {0.5f, 0.6f}, {0.72f, 0.78f}});
  });
}

std::shared_ptr<Sprite> HudIcons::Video(int size, Color32 colour) {
  return IconCanvas::shared("Video", size, size, colour, [](IconCanvas& k) {
    k.rounded_rect({0.08f, 0.2f}, {0.92f, 0.8f}, 0.1f);
    k.polygon({{0.4f, 0.34f}, {0.66f, 0.5f}, {0.4f, 0.66f}}, true);
  });
}

std::shared_ptr<Sprite> HudIcons::Avatar(int size, Color32 background, Color32 figure) {
  return std::make_shared<Sprite>("Avatar", size, size, [size, background, figure] {
    IconCanvas ground(size), person(size);
    disc(ground, size);
    const float inside = 0.5f - 1.0f / static_cast<float>(std::max(size, 1));
    person.circle({0.5f, 0.62f}, 0.17f);
    // The shoulders: the part of a low circle that lies on the disc.
    person.paint(
        [inside](Vec2 p) {
          return (p - Vec2{0.5f, 0.05f}).length() <= 0.36f && (p - Vec2{0.5f, 0.5f}).length() <= inside;
        },
        {0.14f, 0}, {0.86f, 0.41f});
    const std::vector<std::uint8_t> g = ground.to_rgba(background), f = person.to_rgba(figure);
    std::vector<std::uint8_t> out(g.size());
    for (std::size_t i = 0; i < out.size(); i += 4) {
      // The figure over the ground, colours kept straight (not premultiplied) at the edges.
      const float ga = static_cast<float>(g[i + 3]) / 255.0f, fa = static_cast<float>(f[i + 3]) / 255.0f;
      const float a = fa + ga * (1 - fa);
      for (int c = 0; c < 3; ++c) {
        const float mixed = static_cast<float>(f[i + c]) * fa + static_cast<float>(g[i + c]) * ga * (1 - fa);
        out[i + c] = static_cast<std::uint8_t>(a > 0 ? std::clamp(mixed / a, 0.0f, 255.0f) : 0.0f);
      }
      out[i + 3] = static_cast<std::uint8_t>(std::clamp(a * 255.0f, 0.0f, 255.0f));
    }
    return out;
  });
}

}  // namespace content
