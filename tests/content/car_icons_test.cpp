/*
 * Draws each car icon of the HUD at a small size and judges it by its alpha channel alone. An icon
 * passes if it paints a fair part of its square, does not fill it and leaves the outermost pixels
 * clear.
 */
#include "content/hud/car_icons.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using content::CarIcons;

namespace {

TEST(CarIcons, EveryIconIsAShapeInsideItsSquare) {
  using Factory = CarIcons::SpritePtr (*)(int);
  const Factory all[] = {CarIcons::Engine,        CarIcons::Headlights,     CarIcons::Bulb,     CarIcons::Horn,
                         CarIcons::IndicatorLeft, CarIcons::IndicatorRight, CarIcons::SeatBelt, CarIcons::HandBrake,
                         CarIcons::ParkingSensor, CarIcons::Parking,        CarIcons::GasPedal, CarIcons::BrakePedal,
                         CarIcons::SteeringWheel, CarIcons::FuelPump};
  for (Factory f : all) {
    auto s = f(64);
    ASSERT_EQ(s->width(), 64);
    ASSERT_EQ(s->height(), 64);
    std::size_t painted = 0, edge = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        // Four bytes make a pixel and the alpha is the fourth, hence the times 4 plus 3.
        std::uint8_t a = s->pixels()[static_cast<std::size_t>(y * 64 + x) * 4 + 3];
        if (a > 128) ++painted;
        if (a > 128 && (x == 0 || y == 0 || x == 63 || y == 63)) ++edge;
      }
    }
    // 64 * 64 / 60 is 68 in whole numbers, so more than 68 of the 4096 pixels must be painted.
    EXPECT_GT(painted, 64u * 64u / 60) << s->name() << " is nearly empty";
    EXPECT_LT(painted, 64u * 64u) << s->name() << " is a full square";
    EXPECT_EQ(edge, 0u) << s->name() << " touches its border";
  }
  // The indicators are mirror images of each other.
  auto l = CarIcons::IndicatorLeft(32), r = CarIcons::IndicatorRight(32);
  // In a row 32 wide, column x mirrors to 31 - x, so column 4 on the left icon matches column 27
  // on the right one.
  EXPECT_EQ(l->pixels()[(5 * 32 + 4) * 4 + 3], r->pixels()[(5 * 32 + 27) * 4 + 3]);
}

}  // namespace
