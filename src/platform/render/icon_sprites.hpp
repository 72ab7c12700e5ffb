#pragma once
// The interface's icons, drawn in code: white shapes on transparent ground, to be tinted by
// the image that shows them. `size` is the sprite's width and height in pixels.
#include <memory>

namespace platform {

class Sprite;

class IconSprites {
 public:
  static constexpr int kDefaultSize = 128;

  static std::shared_ptr<Sprite> circle(int size = kDefaultSize);
  static std::shared_ptr<Sprite> ring(int size = kDefaultSize);
  // A panel or button ground with rounded corners.
  static std::shared_ptr<Sprite> rounded_rect(int size = kDefaultSize);
  // Points up; turn the image to point elsewhere.
  static std::shared_ptr<Sprite> arrow(int size = kDefaultSize);
  // The power symbol of an engine start button.
  static std::shared_ptr<Sprite> engine(int size = kDefaultSize);
  static std::shared_ptr<Sprite> headlights(int size = kDefaultSize);
  static std::shared_ptr<Sprite> bulb(int size = kDefaultSize);
  static std::shared_ptr<Sprite> horn(int size = kDefaultSize);
  static std::shared_ptr<Sprite> indicator_left(int size = kDefaultSize);
  static std::shared_ptr<Sprite> indicator_right(int size = kDefaultSize);
  static std::shared_ptr<Sprite> seat_belt(int size = kDefaultSize);
  // The hand brake's warning sign: "!" in a ring between two arcs.
  static std::shared_ptr<Sprite> hand_brake(int size = kDefaultSize);
  static std::shared_ptr<Sprite> parking_sensor(int size = kDefaultSize);
  static std::shared_ptr<Sprite> parking(int size = kDefaultSize);
  static std::shared_ptr<Sprite> gas_pedal(int size = kDefaultSize);
  static std::shared_ptr<Sprite> brake_pedal(int size = kDefaultSize);
  static std::shared_ptr<Sprite> steering_wheel(int size = kDefaultSize);
  static std::shared_ptr<Sprite> fuel_pump(int size = kDefaultSize);
  // Pivots at the sprite's centre and points up.
  static std::shared_ptr<Sprite> needle(int size = kDefaultSize);
  // A gauge face: a 270 degree scale with ticks, open at the bottom.
  static std::shared_ptr<Sprite> dial(int size = kDefaultSize);
};

}  // namespace platform
