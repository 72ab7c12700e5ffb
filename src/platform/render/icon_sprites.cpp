#include "platform/render/icon_sprites.hpp"

#include <cmath>

#include "platform/render/icon_canvas.hpp"
#include "platform/ui/sprite.hpp"

namespace platform {

namespace {
constexpr Vec2 kCentre{0.5f, 0.5f};

Vec2 polar(Vec2 c, float r, float degrees) {
  float a = degrees * kDegToRad;
  return {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
}

// An arrow pointing right (or left, mirrored) with a square tail.
void side_arrow(IconCanvas& k, bool left) {
  auto x = [left](float v) { return left ? 1 - v : v; };
  k.polygon({{x(0.12f), 0.38f},
             {x(0.52f), 0.38f},
             {x(0.52f), 0.2f},
             {x(0.9f), 0.5f},
             {x(0.52f), 0.8f},
             {x(0.52f), 0.62f},
             {x(0.12f), 0.62f}});
}

void pedal(IconCanvas& k, float half_width) {
  Vec2 lo{0.5f - half_width, 0.1f}, hi{0.5f + half_width, 0.9f};
  k.rounded_rect(lo, hi, 0.08f);
  for (int i = 0; i < 5; ++i) {
    float y = 0.22f + static_cast<float>(i) * 0.14f;
    k.line({lo.x + 0.08f, y}, {hi.x - 0.08f, y}, 0.05f, true);
  }
}
}  // namespace

std::shared_ptr<Sprite> IconSprites::circle(int size) {
  IconCanvas k(size);
  k.circle(kCentre, 0.48f);
  return k.to_sprite("icon_circle");
}

std::shared_ptr<Sprite> IconSprites::ring(int size) {
  IconCanvas k(size);
  k.ring(kCentre, 0.42f, 0.1f);
  return k.to_sprite("icon_ring");
}

std::shared_ptr<Sprite> IconSprites::rounded_rect(int size) {
  IconCanvas k(size);
  k.rounded_rect({0.02f, 0.02f}, {0.98f, 0.98f}, 0.2f);
  return k.to_sprite("icon_rounded_rect");
}

std::shared_ptr<Sprite> IconSprites::arrow(int size) {
  IconCanvas k(size);
  k.polygon(
      {{0.5f, 0.92f}, {0.88f, 0.5f}, {0.64f, 0.5f}, {0.64f, 0.08f}, {0.36f, 0.08f}, {0.36f, 0.5f}, {0.12f, 0.5f}});
  return k.to_sprite("icon_arrow");
}

std::shared_ptr<Sprite> IconSprites::engine(int size) {
  IconCanvas k(size);
  k.arc({0.5f, 0.46f}, 0.3f, 0.1f, 125, 415);
  k.line({0.5f, 0.5f}, {0.5f, 0.88f}, 0.1f);
  return k.to_sprite("icon_engine");
}

std::shared_ptr<Sprite> IconSprites::headlights(int size) {
  IconCanvas k(size);
  // The lamp: flat front to the left, round back to the right.
  k.paint(
      [](Vec2 p) {
        return p.x >= 0.48f && (p - Vec2{0.48f, 0.5f}).length() <= 0.28f;
      },
      {0.48f, 0.2f}, {0.8f, 0.8f});
  k.rounded_rect({0.42f, 0.22f}, {0.5f, 0.78f}, 0.03f);
  for (int i = 0; i < 4; ++i) {
    float y = 0.29f + static_cast<float>(i) * 0.14f;
    k.line({0.1f, y - 0.04f}, {0.33f, y}, 0.06f);
  }
  return k.to_sprite("icon_headlights");
}

std::shared_ptr<Sprite> IconSprites::bulb(int size) {
  IconCanvas k(size);
  k.circle({0.5f, 0.6f}, 0.28f);
  k.polygon({{0.36f, 0.42f}, {0.64f, 0.42f}, {0.6f, 0.3f}, {0.4f, 0.3f}});
  k.rounded_rect({0.39f, 0.12f}, {0.61f, 0.28f}, 0.04f);
  k.line({0.4f, 0.22f}, {0.6f, 0.22f}, 0.03f, true);
  return k.to_sprite("icon_bulb");
}

std::shared_ptr<Sprite> IconSprites::horn(int size) {
  IconCanvas k(size);
  k.rounded_rect({0.1f, 0.4f}, {0.26f, 0.6f}, 0.03f);
  k.polygon({{0.24f, 0.42f}, {0.6f, 0.2f}, {0.6f, 0.8f}, {0.24f, 0.58f}});
  k.arc({0.6f, 0.5f}, 0.16f, 0.05f, -50, 50);
  k.arc({0.6f, 0.5f}, 0.29f, 0.05f, -50, 50);
  return k.to_sprite("icon_horn");
}

std::shared_ptr<Sprite> IconSprites::indicator_left(int size) {
  IconCanvas k(size);
  side_arrow(k, true);
  return k.to_sprite("icon_indicator_left");
}

std::shared_ptr<Sprite> IconSprites::indicator_right(int size) {
  IconCanvas k(size);
  side_arrow(k, false);
  return k.to_sprite("icon_indicator_right");
}

std::shared_ptr<Sprite> IconSprites::seat_belt(int size) {
  IconCanvas k(size);
  k.circle({0.5f, 0.8f}, 0.11f);
  k.polygon({{0.26f, 0.08f}, {0.26f, 0.5f}, {0.36f, 0.64f}, {0.64f, 0.64f}, {0.74f, 0.5f}, {0.74f, 0.08f}});
  k.line({0.3f, 0.62f}, {0.72f, 0.14f}, 0.12f, true);
  k.line({0.33f, 0.6f}, {0.7f, 0.16f}, 0.06f);
  return k.to_sprite("icon_seat_belt");
}

std::shared_ptr<Sprite> IconSprites::hand_brake(int size) {
  IconCanvas k(size);
  k.ring(kCentre, 0.28f, 0.07f);
  k.line({0.5f, 0.42f}, {0.5f, 0.64f}, 0.08f);
  k.circle({0.5f, 0.33f}, 0.045f);
  k.arc(kCentre, 0.42f, 0.06f, 130, 230);
  k.arc(kCentre, 0.42f, 0.06f, -50, 50);
  return k.to_sprite("icon_hand_brake");
}

std::shared_ptr<Sprite> IconSprites::parking_sensor(int size) {
  IconCanvas k(size);
  // The back of a car, with waves coming off it.
  k.rounded_rect({0.08f, 0.18f}, {0.4f, 0.82f}, 0.08f);
  k.rounded_rect({0.16f, 0.3f}, {0.3f, 0.7f}, 0.03f, true);
  for (int i = 0; i < 3; ++i) k.arc({0.36f, 0.5f}, 0.2f + static_cast<float>(i) * 0.14f, 0.06f, -40, 40);
  return k.to_sprite("icon_parking_sensor");
}

std::shared_ptr<Sprite> IconSprites::parking(int size) {
  IconCanvas k(size);
  k.rounded_rect({0.08f, 0.08f}, {0.92f, 0.92f}, 0.16f);
  k.rounded_rect({0.16f, 0.16f}, {0.84f, 0.84f}, 0.1f, true);
  k.line({0.38f, 0.26f}, {0.38f, 0.76f}, 0.11f);
  k.arc({0.52f, 0.62f}, 0.14f, 0.1f, -90, 90);
  k.line({0.38f, 0.76f}, {0.52f, 0.76f}, 0.1f);
  k.line({0.38f, 0.48f}, {0.52f, 0.48f}, 0.1f);
  return k.to_sprite("icon_parking");
}

std::shared_ptr<Sprite> IconSprites::gas_pedal(int size) {
  IconCanvas k(size);
  pedal(k, 0.2f);
  return k.to_sprite("icon_gas_pedal");
}

std::shared_ptr<Sprite> IconSprites::brake_pedal(int size) {
  IconCanvas k(size);
  pedal(k, 0.36f);
  return k.to_sprite("icon_brake_pedal");
}

std::shared_ptr<Sprite> IconSprites::steering_wheel(int size) {
  IconCanvas k(size);
  k.ring(kCentre, 0.41f, 0.1f);
  k.circle(kCentre, 0.12f);
  k.line(kCentre, {0.1f, 0.54f}, 0.09f);
  k.line(kCentre, {0.9f, 0.54f}, 0.09f);
  k.line(kCentre, {0.5f, 0.1f}, 0.09f);
  return k.to_sprite("icon_steering_wheel");
}

std::shared_ptr<Sprite> IconSprites::fuel_pump(int size) {
  IconCanvas k(size);
  k.rounded_rect({0.18f, 0.1f}, {0.56f, 0.86f}, 0.05f);
  k.rounded_rect({0.25f, 0.56f}, {0.49f, 0.78f}, 0.02f, true);
  k.rounded_rect({0.12f, 0.06f}, {0.62f, 0.14f}, 0.02f);
  k.line({0.56f, 0.66f}, {0.68f, 0.66f}, 0.05f);
  k.line({0.68f, 0.66f}, {0.76f, 0.56f}, 0.05f);
  k.line({0.76f, 0.56f}, {0.76f, 0.26f}, 0.05f);
  k.arc({0.7f, 0.26f}, 0.06f, 0.05f, 180, 360);
  k.line({0.64f, 0.26f}, {0.64f, 0.4f}, 0.05f);
  k.polygon({{0.66f, 0.84f}, {0.82f, 0.74f}, {0.8f, 0.68f}, {0.64f, 0.76f}});
  return k.to_sprite("icon_fuel_pump");
}

std::shared_ptr<Sprite> IconSprites::needle(int size) {
  IconCanvas k(size);
  k.polygon({{0.47f, 0.5f}, {0.5f, 0.95f}, {0.53f, 0.5f}, {0.515f, 0.4f}, {0.485f, 0.4f}});
  k.circle(kCentre, 0.06f);
  return k.to_sprite("icon_needle");
}

std::shared_ptr<Sprite> IconSprites::dial(int size) {
  IconCanvas k(size);
  k.arc(kCentre, 0.44f, 0.04f, -45, 225);
  for (int i = 0; i <= 10; ++i) {
    float a = 225.0f - 27.0f * static_cast<float>(i);
    float inner = i % 5 == 0 ? 0.3f : 0.35f;
    k.line(polar(kCentre, inner, a), polar(kCentre, 0.42f, a), i % 5 == 0 ? 0.045f : 0.03f);
  }
  return k.to_sprite("icon_dial");
}

}  // namespace platform
