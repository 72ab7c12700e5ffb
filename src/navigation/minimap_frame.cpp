/*
 * Builds the minimap's display as a root element with three children, created from back to front:
 * camera picture, rim, taxi marker. The rim and marker sprites are computed pixel by pixel in
 * memory. The rim's opacity comes from two nested rounded rectangles, the marker's from counting
 * sample points inside a dart shape.
 */
#include "navigation/minimap_frame.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite.hpp"

namespace navigation {

using platform::Color32;
using platform::Vec2;

namespace {

constexpr int kRimPixels = 256;
constexpr float kBorder = 8;   // canvas units of frame around the picture
constexpr float kRadius = 28;  // corner radius of the frame's inner edge
constexpr Color32 kRim{28, 32, 40, 235};
constexpr Color32 kMarkerFill{255, 196, 0, 255};
constexpr Color32 kMarkerEdge{20, 20, 24, 255};

// Signed distance to a rounded rectangle centred at the origin.
float rounded_rect(Vec2 p, Vec2 half, float radius) {
  // How far p lies beyond the corner arc's centre on this axis, or 0 when it is nearer the middle.
  const float qx = std::max(std::fabs(p.x) - (half.x - radius), 0.0f);
  const float qy = std::max(std::fabs(p.y) - (half.y - radius), 0.0f);
  const float outside = std::sqrt(qx * qx + qy * qy);
  const float inside = std::min(std::max(std::fabs(p.x) - half.x, std::fabs(p.y) - half.y), 0.0f);
  return outside + inside - radius;
}

// Turns a distance in pixels into opacity, fading over one pixel: -0.5 gives 1, 0 gives 0.5 and
// 0.5 gives 0.
float coverage(float signed_distance) { return std::clamp(0.5f - signed_distance, 0.0f, 1.0f); }

// Writes one RGBA pixel into rows of w pixels. Only the alpha byte is scaled, so the colour stays
// unmultiplied: an alpha of 235 at half coverage is stored as 118. The factor must stay within 0
// to 1 for the result to fit the byte.
void put(std::vector<std::uint8_t>& px, int w, int x, int y, Color32 c, float alpha) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
  px[i] = c.r;
  px[i + 1] = c.g;
  px[i + 2] = c.b;
  px[i + 3] = static_cast<std::uint8_t>(std::lround(static_cast<float>(c.a) * alpha));
}

// Opaque between the outer edge and the rounded inner edge, clear inside: it rounds off the
// square picture's corners and frames it.
std::shared_ptr<platform::Sprite> rim_sprite(float size) {
  const int n = kRimPixels;
  // Sprite pixels per canvas unit. At size 240 this is 256 / 240, about 1.07, so the 8 unit border
  // covers about 8.5 pixels; size must not be zero.
  const float scale = static_cast<float>(n) / size;
  const Vec2 half{static_cast<float>(n) * 0.5f, static_cast<float>(n) * 0.5f};
  const Vec2 inner = half - Vec2{kBorder * scale, kBorder * scale};
  std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n * 4), 0);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f - half.x, static_cast<float>(y) + 0.5f - half.y};
      // The outer radius is the inner one plus the border, so both arcs share a centre and the
      // frame keeps its width round the corners.
      const float in_outer = coverage(rounded_rect(p, half, (kRadius + kBorder) * scale));
      const float in_inner = coverage(rounded_rect(p, inner, kRadius * scale));
      put(px, n, x, y, kRim, in_outer * (1 - in_inner));
    }
  }
  return std::make_shared<platform::Sprite>("MiniMapRim", n, n, std::move(px));
}

bool inside_dart(Vec2 p, float s) {
  // A dart pointing up (rows run from the top): tip, right wing, notch, left wing.
  const Vec2 pts[4] = {{0.5f * s, 0.06f * s}, {0.92f * s, 0.94f * s}, {0.5f * s, 0.72f * s}, {0.08f * s, 0.94f * s}};
  // Even-odd rule: each side that crosses p's row to the right of p flips the answer, so an odd
  // number of crossings means inside. Comparing both ends with the same strict test counts a
  // shared corner correctly, and it lets the division run only when the two heights differ.
  bool in = false;
  for (int i = 0, j = 3; i < 4; j = i++) {
    if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
        p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
      in = !in;
    }
  }
  return in;
}

std::shared_ptr<platform::Sprite> marker_sprite() {
  constexpr int n = 64, kSamples = 4;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n * 4), 0);
  const float s = static_cast<float>(n);
  const float c = s * 0.5f, shrink = 0.7f;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      int edge = 0, fill = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Vec2 p{static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                       static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples};
          edge += inside_dart(p, s);
          // The yellow body is the same dart shrunk about the middle, inside a dark edge.
          fill += inside_dart(Vec2{c + (p.x - c) / shrink, c + (p.y - c * 1.05f) / shrink}, s);
        }
      }
      constexpr float total = kSamples * kSamples;
      // One body sample of the sixteen is enough for solid yellow, so no clear gap can open
      // between body and edge. Only the outer edge is graded: 4 hits of 16 give a quarter of full
      // alpha. Pixels with no hits stay transparent from the zero fill.
      if (fill > 0) {
        put(px, n, x, y, kMarkerFill, 1);
      } else if (edge > 0) {
        put(px, n, x, y, kMarkerEdge, static_cast<float>(edge) / total);
      }
    }
  }
  return std::make_shared<platform::Sprite>("TaxiMarker", n, n, std::move(px));
}

platform::RectTransform& element(const std::string& name, platform::GameObject& parent) {
  return platform::create_object(name, &parent.transform()).add_component<platform::RectTransform>();
}

}  // namespace

platform::GameObject& build_minimap_frame(platform::RectTransform& parent, const MiniMapView& view, float size) {
  platform::RectTransform& frame = element("MiniMap", parent.game_object());
  frame.size_delta = {size, size};
  platform::GameObject& root = frame.game_object();

  platform::RectTransform& picture = element("MiniMapView", root);
  // Half the border, so that the picture's edge ends under the rim and not at its inner line.
  picture.stretch(kBorder * 0.5f);
  auto& raw = picture.game_object().add_component<platform::RawImage>();
  // None of the three images takes pointer hits, so the minimap does not block controls behind it.
  raw.raycast_target = false;
  if (view.texture) raw.texture = view.texture->handle();

  platform::RectTransform& rim = element("MiniMapRim", root);
  rim.stretch();
  auto& rim_image = rim.game_object().add_component<platform::Image>();
  rim_image.sprite = rim_sprite(size);
  rim_image.raycast_target = false;

  platform::RectTransform& marker = element("TaxiMarker", root);
  // Scales with the frame: 26.4 units at size 240.
  marker.size_delta = {size * 0.11f, size * 0.11f};
  auto& marker_image = marker.game_object().add_component<platform::Image>();
  marker_image.sprite = marker_sprite();
  marker_image.raycast_target = false;
  return root;
}

}  // namespace navigation
