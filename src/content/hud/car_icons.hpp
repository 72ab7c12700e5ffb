#pragma once
// The car's controls and equipment as icons, drawn in code: white shapes on transparent
// ground, tinted by the image that shows them. `size` is the sprite's width and height in
// pixels. Each is painted when first shown and shared from then on.
#include <memory>

#include "platform/ui/sprite.hpp"

namespace content {

class CarIcons {
 public:
  static constexpr int kDefaultSize = 128;
  using SpritePtr = std::shared_ptr<platform::Sprite>;

  // The power symbol of the engine start button.
  static SpritePtr Engine(int size = kDefaultSize);
  static SpritePtr Headlights(int size = kDefaultSize);
  static SpritePtr Bulb(int size = kDefaultSize);
  static SpritePtr Horn(int size = kDefaultSize);
  static SpritePtr IndicatorLeft(int size = kDefaultSize);
  static SpritePtr IndicatorRight(int size = kDefaultSize);
  static SpritePtr SeatBelt(int size = kDefaultSize);
  // The hand brake's warning sign: "!" in a ring between two arcs.
  static SpritePtr HandBrake(int size = kDefaultSize);
  static SpritePtr ParkingSensor(int size = kDefaultSize);
  static SpritePtr Parking(int size = kDefaultSize);
  static SpritePtr GasPedal(int size = kDefaultSize);
  static SpritePtr BrakePedal(int size = kDefaultSize);
  static SpritePtr SteeringWheel(int size = kDefaultSize);
  static SpritePtr FuelPump(int size = kDefaultSize);
};

}  // namespace content
