/*
 * Draws each interface shape in white through IconCanvas::shared under a name of its own, so calls
 * for one size share one sprite. Coordinates are fractions of the square canvas and hold at any
 * size. The painters capture nothing, so they may run long after the call.
 */
#include "platform/render/icon_sprites.hpp"

#include <cmath>

#include "platform/render/icon_canvas.hpp"
#include "platform/ui/sprite.hpp"

namespace platform {

namespace {
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color32 kWhite{255, 255, 255, 255};

Vec2 polar(Vec2 c, float r, float degrees) {
  float a = degrees * kDegToRad;
  return {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
}
}  // namespace

std::shared_ptr<Sprite> IconSprites::circle(int size) {
  return IconCanvas::shared("icon_circle", size, size, kWhite, [](IconCanvas& k) { k.circle(kCentre, 0.48f); });
}

std::shared_ptr<Sprite> IconSprites::ring(int size) {
  return IconCanvas::shared("icon_ring", size, size, kWhite, [](IconCanvas& k) { k.ring(kCentre, 0.42f, 0.1f); });
}

std::shared_ptr<Sprite> IconSprites::rounded_rect(int size) {
  return IconCanvas::shared("icon_rounded_rect", size, size, kWhite, [](IconCanvas& k) {
    k.rounded_rect({0.02f, 0.02f}, {0.98f, 0.98f}, 0.2f);
  });
}

std::shared_ptr<Sprite> IconSprites::arrow(int size) {
  return IconCanvas::shared("icon_arrow", size, size, kWhite, [](IconCanvas& k) {
    k.polygon(
        {{0.5f, 0.92f}, {0.88f, 0.5f}, {0.64f, 0.5f}, {0.64f, 0.08f}, {0.36f, 0.08f}, {0.36f, 0.5f}, {0.12f, 0.5f}});
  });
}

std::shared_ptr<Sprite> IconSprites::needle(int size) {
  return IconCanvas::shared("icon_needle", size, size, kWhite, [](IconCanvas& k) {
    k.polygon({{0.47f, 0.5f}, {0.5f, 0.95f}, {0.53f, 0.5f}, {0.515f, 0.4f}, {0.485f, 0.4f}});
    // The hub covers the pivot, around which the blade's base is only 0.06 wide.
    k.circle(kCentre, 0.06f);
  });
}

std::shared_ptr<Sprite> IconSprites::dial(int size) {
  return IconCanvas::shared("icon_dial", size, size, kWhite, [](IconCanvas& k) {
    k.arc(kCentre, 0.44f, 0.04f, -45, 225);
    for (int i = 0; i <= 10; ++i) {
      // Ten steps of 27 degrees fill the 270: tick 0 is at the lower left (225), tick 5 straight
      // up (90), tick 10 at the lower right (-45). Ticks 0, 5 and 10 are longer and thicker.
      float a = 225.0f - 27.0f * static_cast<float>(i);
      float inner = i % 5 == 0 ? 0.3f : 0.35f;
      k.line(polar(kCentre, inner, a), polar(kCentre, 0.42f, a), i % 5 == 0 ? 0.045f : 0.03f);
    }
  });
}

}  // namespace platform
