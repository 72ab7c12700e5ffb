/*
 * Paints round driver portraits in code, one for each row of a colour table. A portrait is a stack
 * of one-colour shape layers, from the ground disc up to the eyes, and each layer is blended over
 * the same RGBA byte buffer, so the order of the steps decides what covers what. Picture keeps one
 * sprite per number and hands it a painting callback instead of finished pixels. Shapes use unit
 * coordinates with y growing upwards: the shirt sits at the bottom and the hair above 0.6.
 */
#include "content/menu/driver_pictures.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/icon_canvas.hpp"

namespace content {

namespace {

using platform::Color32;
using platform::IconCanvas;
using platform::Vec2;

// Side of the square picture in pixels, so 1.0f / kSize is one pixel in unit coordinates.
constexpr int kSize = 128;

enum class Hair { Short, Long, Cap, Bald };

struct Look {
  Color32 ground, skin, hair, shirt;
  Hair style;
};

// Row n - 1 belongs to picture n; the colours run ground, skin, hair, shirt.
constexpr std::array<Look, DriverPictures::kCount> kLooks{{
    {{70, 130, 200, 255}, {240, 200, 170, 255}, {60, 40, 30, 255}, {255, 196, 0, 255}, Hair::Short},
    {{200, 90, 110, 255}, {245, 210, 185, 255}, {230, 190, 90, 255}, {40, 60, 90, 255}, Hair::Long},
    {{60, 160, 120, 255}, {150, 100, 70, 255}, {25, 25, 25, 255}, {230, 230, 230, 255}, Hair::Cap},
    {{140, 100, 190, 255}, {200, 150, 110, 255}, {20, 20, 20, 255}, {200, 60, 50, 255}, Hair::Long},
    {{230, 150, 50, 255}, {235, 195, 160, 255}, {120, 70, 40, 255}, {50, 120, 60, 255}, Hair::Bald},
    {{50, 90, 140, 255}, {110, 75, 55, 255}, {15, 15, 15, 255}, {255, 150, 60, 255}, Hair::Long},
    {{180, 60, 60, 255}, {245, 215, 190, 255}, {200, 120, 50, 255}, {30, 30, 40, 255}, Hair::Cap},
    {{90, 170, 200, 255}, {225, 180, 140, 255}, {90, 60, 40, 255}, {160, 40, 90, 255}, Hair::Long},
    {{100, 110, 120, 255}, {180, 130, 95, 255}, {40, 30, 25, 255}, {255, 220, 60, 255}, Hair::Short},
    {{220, 120, 160, 255}, {250, 220, 200, 255}, {40, 30, 30, 255}, {90, 160, 210, 255}, Hair::Long},
    {{70, 140, 80, 255}, {160, 110, 80, 255}, {200, 200, 200, 255}, {60, 60, 160, 255}, Hair::Short},
    {{250, 200, 80, 255}, {230, 185, 150, 255}, {150, 40, 30, 255}, {40, 40, 40, 255}, Hair::Long},
}};

// Paints `layer` in `colour` over `out`, straight colours kept at the edges.
void over(std::vector<std::uint8_t>& out, const IconCanvas& layer, Color32 colour) {
  // The layer must be kSize wide like out, because one index walks both buffers.
  const std::vector<std::uint8_t> src = layer.to_rgba(colour);
  for (std::size_t i = 0; i < out.size(); i += 4) {
    const float sa = static_cast<float>(src[i + 3]) / 255.0f, da = static_cast<float>(out[i + 3]) / 255.0f;
    // Over an empty pixel a layer alpha of 0.5 gives a = 0.5, and dividing the mixed colour by a
    // brings back the full layer colour instead of a darkened edge.
    const float a = sa + da * (1 - sa);
    for (int c = 0; c < 3; ++c) {
      const float mixed = static_cast<float>(src[i + c]) * sa + static_cast<float>(out[i + c]) * da * (1 - sa);
      // Where both alphas are zero there is nothing to divide by, so the colour stays black.
      out[i + c] = static_cast<std::uint8_t>(a > 0 ? std::clamp(mixed / a, 0.0f, 255.0f) : 0.0f);
    }
    out[i + 3] = static_cast<std::uint8_t>(std::clamp(a * 255.0f, 0.0f, 255.0f));
  }
}

// The same radius as the ground disc, 0.5 - 1/128 or about 0.492, so that a shape tested with it
// never sticks out of the portrait.
bool on_disc(Vec2 p) { return (p - Vec2{0.5f, 0.5f}).length() <= 0.5f - 1.0f / kSize; }

std::vector<std::uint8_t> paint(const Look& look) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(kSize * kSize * 4), 0);
  IconCanvas ground(kSize);
  ground.circle({0.5f, 0.5f}, 0.5f - 1.0f / kSize);
  over(out, ground, look.ground);

  // Long hair goes down before the shirt and face, which then cover its middle and leave the sides
  // showing.
  if (look.style == Hair::Long) {
    IconCanvas back(kSize);
    back.rounded_rect({0.29f, 0.3f}, {0.71f, 0.8f}, 0.14f);
    over(out, back, look.hair);
  }
  IconCanvas shirt(kSize);
  shirt.paint([](Vec2 p) { return (p - Vec2{0.5f, 0.02f}).length() <= 0.38f && on_disc(p); }, {0.1f, 0}, {0.9f, 0.42f});
  over(out, shirt, look.shirt);
  IconCanvas face(kSize);
  face.circle({0.5f, 0.58f}, 0.17f);
  face.rounded_rect({0.44f, 0.36f}, {0.56f, 0.46f}, 0.03f);  // the neck
  over(out, face, look.skin);

  IconCanvas hair(kSize);
  switch (look.style) {
    case Hair::Short:
    case Hair::Long:
      // The circle is wider than the face (0.185 against 0.17) and sits 0.02 higher; cut off below
      // 0.64, it leaves a crown above the forehead.
      hair.paint(
          [](Vec2 p) {
            return (p - Vec2{0.5f, 0.6f}).length() <= 0.185f && p.y >= 0.64f;
          },
          {0.3f, 0.6f}, {0.7f, 0.8f});
      break;
    case Hair::Cap:
      hair.paint(
          [](Vec2 p) {
            return (p - Vec2{0.5f, 0.62f}).length() <= 0.19f && p.y >= 0.66f;
          },
          {0.3f, 0.6f}, {0.7f, 0.82f});
      hair.rounded_rect({0.3f, 0.64f}, {0.78f, 0.69f}, 0.02f);  // the peak
      break;
    case Hair::Bald:
      // Two strips that overlap the face's edges at 0.33 and 0.67.
      hair.rounded_rect({0.31f, 0.54f}, {0.34f, 0.64f}, 0.01f);
      hair.rounded_rect({0.66f, 0.54f}, {0.69f, 0.64f}, 0.01f);
      break;
  }
  over(out, hair, look.hair);

  IconCanvas eyes(kSize);
  eyes.circle({0.44f, 0.58f}, 0.018f);
  eyes.circle({0.56f, 0.58f}, 0.018f);
  eyes.line({0.46f, 0.5f}, {0.54f, 0.5f}, 0.015f);  // the mouth
  over(out, eyes, {40, 30, 30, 255});
  return out;
}

}  // namespace

std::shared_ptr<platform::Sprite> DriverPictures::Picture(int n) {
  if (n < 1 || n > kCount) return nullptr;
  static std::array<std::shared_ptr<platform::Sprite>, kCount> made;
  std::shared_ptr<platform::Sprite>& picture = made[static_cast<std::size_t>(n - 1)];
  if (!picture) {
    const Look look = kLooks[static_cast<std::size_t>(n - 1)];
    // The look is captured by value, so the callback does not depend on this call's locals.
    picture =
        std::make_shared<platform::Sprite>("Driver" + std::to_string(n), kSize, kSize, [look] { return paint(look); });
  }
  return picture;
}

}  // namespace content
