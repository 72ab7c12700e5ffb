// Pictures made or read without the graphics card: PNG files and the icon sprites.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/bitmap.hpp"
#include "platform/render/icon_sprites.hpp"
#include "platform/ui/sprite.hpp"
#include "support/test_engine.hpp"

using namespace platform;

namespace {

TEST(Png, WhatIsWrittenReadsBackTheSame) {
  testing_support::TempDir dir;
  Bitmap b;
  b.width = 3;
  b.height = 2;
  b.rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::string err;
  ASSERT_TRUE(b.save_png(dir.file("a.png"), &err)) << err;
  Bitmap back = Bitmap::load_png(dir.file("a.png"), &err);
  ASSERT_FALSE(back.empty()) << err;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rgba, b.rgba);
}

TEST(Png, MissingOrBrokenFilesAreReportedNotCrashed) {
  testing_support::TempDir dir;
  std::string err;
  EXPECT_TRUE(Bitmap::load_png(dir.file("none.png"), &err).empty());
  EXPECT_FALSE(err.empty());
  std::ofstream(dir.file("text.png")) << "not a picture";
  EXPECT_TRUE(Bitmap::load_png(dir.file("text.png"), &err).empty());
  std::ofstream(dir.file("cut.png"), std::ios::binary) << "\x89PNG\r\n\x1A\n\0\0\0\rIHDR";
  EXPECT_TRUE(Bitmap::load_png(dir.file("cut.png"), &err).empty());
  Bitmap empty;
  EXPECT_FALSE(empty.save_png(dir.file("e.png"), &err));
  EXPECT_FALSE(Bitmap{}.save_png(dir.file("no/such/dir/e.png"), &err));
}

TEST(IconSprites, EveryIconIsAShapeInsideItsSquare) {
  using Factory = std::shared_ptr<Sprite> (*)(int);
  const Factory all[] = {IconSprites::circle,         IconSprites::ring,
                         IconSprites::rounded_rect,   IconSprites::arrow,
                         IconSprites::engine,         IconSprites::headlights,
                         IconSprites::bulb,           IconSprites::horn,
                         IconSprites::indicator_left, IconSprites::indicator_right,
                         IconSprites::seat_belt,      IconSprites::hand_brake,
                         IconSprites::parking_sensor, IconSprites::parking,
                         IconSprites::gas_pedal,      IconSprites::brake_pedal,
                         IconSprites::steering_wheel, IconSprites::fuel_pump,
                         IconSprites::needle,         IconSprites::dial};
  for (Factory f : all) {
    auto s = f(64);
    ASSERT_EQ(s->width(), 64);
    ASSERT_EQ(s->height(), 64);
    std::size_t painted = 0, edge = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        std::uint8_t a = s->pixels()[static_cast<std::size_t>(y * 64 + x) * 4 + 3];
        if (a > 128) ++painted;
        if (a > 128 && (x == 0 || y == 0 || x == 63 || y == 63) && s->name() != "icon_rounded_rect") ++edge;
      }
    }
    EXPECT_GT(painted, 64u * 64u / 60) << s->name() << " is nearly empty";
    EXPECT_LT(painted, 64u * 64u) << s->name() << " is a full square";
    EXPECT_EQ(edge, 0u) << s->name() << " touches its border";
  }
  // The indicators are mirror images of each other.
  auto l = IconSprites::indicator_left(32), r = IconSprites::indicator_right(32);
  EXPECT_EQ(l->pixels()[(5 * 32 + 4) * 4 + 3], r->pixels()[(5 * 32 + 27) * 4 + 3]);
}

}  // namespace
