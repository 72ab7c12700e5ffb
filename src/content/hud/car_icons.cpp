/*
 * Draws the car's dashboard and control icons from simple shapes, in coordinates that run from 0
 * to 1 with y upward, so one drawing serves any pixel size. Each public function passes a name, a
 * size and a drawing function through icon() to the shared canvas. Shapes are laid in order, and a
 * final `true` cuts the shape out of what is already there, so moving a cut before or after
 * another shape changes the picture.
 */
#include "content/hud/car_icons.hpp"

#include <functional>
#include <string>

#include "platform/render/icon_canvas.hpp"

namespace content {

namespace {

using platform::IconCanvas;
using platform::Vec2;
constexpr Vec2 kCentre{0.5f, 0.5f};

// The size serves as both width and height, so icons are square. The drawing functions passed in
// capture nothing, so they hold no reference to the caller's data.
CarIcons::SpritePtr icon(const std::string& name, int size, std::function<void(IconCanvas&)> draw) {
  return IconCanvas::shared(name, size, size, {255, 255, 255, 255}, std::move(draw));
}

// An arrow pointing right (or left, mirrored) with a square tail.
void side_arrow(IconCanvas& k, bool left) {
  // Mirrors about the middle: the tip at 0.9 moves to 0.1. Mirroring also reverses the direction
  // in which the outline runs.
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
  // A half width of 0.2 spans x from 0.3 to 0.7, and 0.36 spans 0.14 to 0.86. It must stay above
  // 0.08, or the inset ends of the grooves would cross.
  Vec2 lo{0.5f - half_width, 0.1f}, hi{0.5f + half_width, 0.9f};
  k.rounded_rect(lo, hi, 0.08f);
  for (int i = 0; i < 5; ++i) {
    // Grooves at 0.22, 0.36, 0.5, 0.64 and 0.78, evenly placed about the middle.
    float y = 0.22f + static_cast<float>(i) * 0.14f;
    k.line({lo.x + 0.08f, y}, {hi.x - 0.08f, y}, 0.05f, true);
  }
}

}  // namespace

CarIcons::SpritePtr CarIcons::Engine(int size) {
  return icon("icon_engine", size, [](IconCanvas& k) {
    // 415 is 55 degrees plus a full turn, so the arc goes the long way round and leaves a 70
    // degree gap at the top, where the upright line passes through.
    k.arc({0.5f, 0.46f}, 0.3f, 0.1f, 125, 415);
    k.line({0.5f, 0.5f}, {0.5f, 0.88f}, 0.1f);
  });
}

CarIcons::SpritePtr CarIcons::Headlights(int size) {
  return icon("icon_headlights", size, [](IconCanvas& k) {
    // The lamp: flat front to the left, round back to the right.
    k.paint(
        [](Vec2 p) {
          // Keeps the right half of a disc. It reaches x = 0.76 and y from 0.22 to 0.78, inside
          // the rectangle given below; a larger radius needs a larger rectangle.
          return p.x >= 0.48f && (p - Vec2{0.48f, 0.5f}).length() <= 0.28f;
        },
        {0.48f, 0.2f}, {0.8f, 0.8f});
    // Overlaps the half disc by 0.02 so that no seam shows.
    k.rounded_rect({0.42f, 0.22f}, {0.5f, 0.78f}, 0.03f);
    for (int i = 0; i < 4; ++i) {
      float y = 0.29f + static_cast<float>(i) * 0.14f;
      // The outer end is 0.04 lower, so the beams slope down away from the lamp, and they stop at
      // 0.33, short of its front at 0.42.
      k.line({0.1f, y - 0.04f}, {0.33f, y}, 0.06f);
    }
  });
}

CarIcons::SpritePtr CarIcons::Bulb(int size) {
  return icon("icon_bulb", size, [](IconCanvas& k) {
    k.circle({0.5f, 0.6f}, 0.28f);
    // The neck starts inside the glass, whose lowest point is 0.32, and ends at 0.3, leaving a
    // thin gap above the cap at 0.28.
    k.polygon({{0.36f, 0.42f}, {0.64f, 0.42f}, {0.6f, 0.3f}, {0.4f, 0.3f}});
    k.rounded_rect({0.39f, 0.12f}, {0.61f, 0.28f}, 0.04f);
    k.line({0.4f, 0.22f}, {0.6f, 0.22f}, 0.03f, true);
  });
}

CarIcons::SpritePtr CarIcons::Horn(int size) {
  return icon("icon_horn", size, [](IconCanvas& k) {
    k.rounded_rect({0.1f, 0.4f}, {0.26f, 0.6f}, 0.03f);
    k.polygon({{0.24f, 0.42f}, {0.6f, 0.2f}, {0.6f, 0.8f}, {0.24f, 0.58f}});
    // Both sound waves are centred on the horn's mouth and open to the right, 50 degrees either
    // side of 0.
    k.arc({0.6f, 0.5f}, 0.16f, 0.05f, -50, 50);
    k.arc({0.6f, 0.5f}, 0.29f, 0.05f, -50, 50);
  });
}

CarIcons::SpritePtr CarIcons::IndicatorLeft(int size) {
  return icon("icon_indicator_left", size, [](IconCanvas& k) { side_arrow(k, true); });
}

CarIcons::SpritePtr CarIcons::IndicatorRight(int size) {
  return icon("icon_indicator_right", size, [](IconCanvas& k) { side_arrow(k, false); });
}

CarIcons::SpritePtr CarIcons::SeatBelt(int size) {
  return icon("icon_seat_belt", size, [](IconCanvas& k) {
    k.circle({0.5f, 0.8f}, 0.11f);
    k.polygon({{0.26f, 0.08f}, {0.26f, 0.5f}, {0.36f, 0.64f}, {0.64f, 0.64f}, {0.74f, 0.5f}, {0.74f, 0.08f}});
    // Cuts a channel twice as wide as the strap drawn next, so the strap stands clear of the body.
    // In the reverse order the cut would remove the strap.
    k.line({0.3f, 0.62f}, {0.72f, 0.14f}, 0.12f, true);
    k.line({0.33f, 0.6f}, {0.7f, 0.16f}, 0.06f);
  });
}

CarIcons::SpritePtr CarIcons::HandBrake(int size) {
  return icon("icon_hand_brake", size, [](IconCanvas& k) {
    k.ring(kCentre, 0.28f, 0.07f);
    k.line({0.5f, 0.42f}, {0.5f, 0.64f}, 0.08f);
    k.circle({0.5f, 0.33f}, 0.045f);
    // Brackets outside the ring: this one is centred on 180 degrees, the left, and the next on 0,
    // the right.
    k.arc(kCentre, 0.42f, 0.06f, 130, 230);
    k.arc(kCentre, 0.42f, 0.06f, -50, 50);
  });
}

CarIcons::SpritePtr CarIcons::ParkingSensor(int size) {
  return icon("icon_parking_sensor", size, [](IconCanvas& k) {
    // The back of a car, with waves coming off it.
    k.rounded_rect({0.08f, 0.18f}, {0.4f, 0.82f}, 0.08f);
    k.rounded_rect({0.16f, 0.3f}, {0.3f, 0.7f}, 0.03f, true);
    // Radii 0.2, 0.34 and 0.48; the widest wave reaches x = 0.84.
    for (int i = 0; i < 3; ++i) k.arc({0.36f, 0.5f}, 0.2f + static_cast<float>(i) * 0.14f, 0.06f, -40, 40);
  });
}

CarIcons::SpritePtr CarIcons::Parking(int size) {
  return icon("icon_parking", size, [](IconCanvas& k) {
    k.rounded_rect({0.08f, 0.08f}, {0.92f, 0.92f}, 0.16f);
    // Hollows the plate into a frame 0.08 wide. The letter must come after this, or it would be
    // cut away too.
    k.rounded_rect({0.16f, 0.16f}, {0.84f, 0.84f}, 0.1f, true);
    k.line({0.38f, 0.26f}, {0.38f, 0.76f}, 0.11f);
    // The bowl of the P ends at y = 0.76 and 0.48, exactly where the two short lines below join it
    // to the stem.
    k.arc({0.52f, 0.62f}, 0.14f, 0.1f, -90, 90);
    k.line({0.38f, 0.76f}, {0.52f, 0.76f}, 0.1f);
    k.line({0.38f, 0.48f}, {0.52f, 0.48f}, 0.1f);
  });
}

CarIcons::SpritePtr CarIcons::GasPedal(int size) {
  return icon("icon_gas_pedal", size, [](IconCanvas& k) { pedal(k, 0.2f); });
}

CarIcons::SpritePtr CarIcons::BrakePedal(int size) {
  return icon("icon_brake_pedal", size, [](IconCanvas& k) { pedal(k, 0.36f); });
}

CarIcons::SpritePtr CarIcons::SteeringWheel(int size) {
  return icon("icon_steering_wheel", size, [](IconCanvas& k) {
    k.ring(kCentre, 0.41f, 0.1f);
    k.circle(kCentre, 0.12f);
    // The side spokes rise slightly, to 0.54, and end about 0.4 from the centre, where they meet
    // the rim.
    k.line(kCentre, {0.1f, 0.54f}, 0.09f);
    k.line(kCentre, {0.9f, 0.54f}, 0.09f);
    k.line(kCentre, {0.5f, 0.1f}, 0.09f);
  });
}

CarIcons::SpritePtr CarIcons::FuelPump(int size) {
  return icon("icon_fuel_pump", size, [](IconCanvas& k) {
    k.rounded_rect({0.18f, 0.1f}, {0.56f, 0.86f}, 0.05f);
    k.rounded_rect({0.25f, 0.56f}, {0.49f, 0.78f}, 0.02f, true);
    k.rounded_rect({0.12f, 0.06f}, {0.62f, 0.14f}, 0.02f);
    k.line({0.56f, 0.66f}, {0.68f, 0.66f}, 0.05f);
    k.line({0.68f, 0.66f}, {0.76f, 0.56f}, 0.05f);
    k.line({0.76f, 0.56f}, {0.76f, 0.26f}, 0.05f);
    // The hose is a chain of strokes sharing end points. This lower half circle runs from x = 0.64
    // to 0.76 at y = 0.26, joining the strokes on either side.
    k.arc({0.7f, 0.26f}, 0.06f, 0.05f, 180, 360);
    k.line({0.64f, 0.26f}, {0.64f, 0.4f}, 0.05f);
    k.polygon({{0.66f, 0.84f}, {0.82f, 0.74f}, {0.8f, 0.68f}, {0.64f, 0.76f}});
  });
}

}  // namespace content
