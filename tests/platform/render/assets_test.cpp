// Pictures made or read without the graphics card: PNG files and the icon sprites.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/bitmap.hpp"
#include "platform/render/icon_canvas.hpp"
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
  // Six pixels of four bytes, 3 * 2 * 4 = 24. The third has alpha 0 but blue 255, and the last
  // three have low alphas, so a format step that multiplied colour by alpha would lose bytes and
  // fail the comparison.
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
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before load_png opens it.
  std::ofstream(dir.file("text.png")) << "not a picture";
  EXPECT_TRUE(Bitmap::load_png(dir.file("text.png"), &err).empty());
  std::ofstream(dir.file("cut.png"), std::ios::binary) << "\x89PNG\r\n\x1A\n\0\0\0\rIHDR";
  EXPECT_TRUE(Bitmap::load_png(dir.file("cut.png"), &err).empty());
  // A bitmap without pixels is refused, not written as an empty picture.
  Bitmap empty;
  EXPECT_FALSE(empty.save_png(dir.file("e.png"), &err));
  EXPECT_FALSE(Bitmap{}.save_png(dir.file("no/such/dir/e.png"), &err));
}

TEST(IconSprites, EveryShapeIsInsideItsSquare) {
  using Factory = std::shared_ptr<Sprite> (*)(int);
  // The factories share one signature, size in and sprite out, so a new shape is covered by adding
  // it here.
  const Factory all[] = {IconSprites::circle, IconSprites::ring,   IconSprites::rounded_rect,
                         IconSprites::arrow,  IconSprites::needle, IconSprites::dial};
  for (Factory f : all) {
    auto s = f(64);
    ASSERT_EQ(s->width(), 64);
    ASSERT_EQ(s->height(), 64);
    std::size_t painted = 0, edge = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        // Four bytes per pixel, row by row, with alpha last: pixel (1, 1) has its alpha at (64 +
        // 1) * 4 + 3 = 263.
        std::uint8_t a = s->pixels()[static_cast<std::size_t>(y * 64 + x) * 4 + 3];
        if (a > 128) ++painted;
        // An alpha above 128 means more than half covered, so faint smoothing at the border is
        // allowed. The rounded rectangle is exempt and may reach its sides.
        if (a > 128 && (x == 0 || y == 0 || x == 63 || y == 63) && s->name() != "icon_rounded_rect") ++edge;
      }
    }
    // Integer division makes the limit 4096 / 60 = 68, so at least 69 pixels must be painted.
    EXPECT_GT(painted, 64u * 64u / 60) << s->name() << " is nearly empty";
    EXPECT_LT(painted, 64u * 64u) << s->name() << " is a full square";
    EXPECT_EQ(edge, 0u) << s->name() << " touches its border";
  }
  // Compares shared pointers, so this asks for the same object and not just for equal pixels.
  EXPECT_EQ(IconSprites::arrow(64), IconSprites::arrow(64)) << "one sprite for one name and size";
  EXPECT_NE(IconSprites::arrow(64), IconSprites::arrow(32));
}

TEST(IconCanvas, SharedSpriteIsPaintedWhenFirstShownAndOnce) {
  int paintings = 0;
  auto draw = [&paintings](IconCanvas& k) {
    ++paintings;
    k.circle({0.5f, 0.5f}, 0.4f);
  };
  auto s = IconCanvas::shared("PaintOnceTest", 16, 16, {255, 255, 255, 255}, draw);
  EXPECT_EQ(paintings, 0) << "nothing is painted before the pixels are asked for";
  // The first call to pixels() runs the painter. The index is the alpha of pixel (8, 8), in the
  // middle of the circle.
  EXPECT_EQ(s->pixels()[(8 * 16 + 8) * 4 + 3], 255);
  EXPECT_EQ(IconCanvas::shared("PaintOnceTest", 16, 16, {255, 255, 255, 255}, draw), s);
  EXPECT_EQ(s->pixels().size(), 16u * 16u * 4u);
  // Two requests for the sprite and two reads of its pixels ran the painter once.
  EXPECT_EQ(paintings, 1);
  EXPECT_NE(IconCanvas::shared("PaintOnceTest", 16, 16, {255, 0, 0, 255}, draw), s) << "another colour";
}

// A wide canvas keeps one unit to its shorter side, so that corners stay round; a sprite made
// with a colour carries it, its alpha scaled by the coverage.
TEST(IconCanvas, WideRoundedRectKeepsRoundCornersAndItsColour) {
  // The shorter side, 50 pixels, is one unit, so the extent is 200 / 50 = 4 by 1 and the radius
  // 0.4 is 20 pixels in both directions.
  IconCanvas k(200, 50);
  EXPECT_EQ(k.extent(), Vec2(4, 1));
  k.rounded_rect({0, 0}, k.extent(), 0.4f);
  EXPECT_FLOAT_EQ(k.coverage(100, 25), 1);
  EXPECT_FLOAT_EQ(k.coverage(0, 0), 0) << "the corner is cut off";
  EXPECT_FLOAT_EQ(k.coverage(199, 49), 0);
  EXPECT_FLOAT_EQ(k.coverage(25, 0), 1) << "the straight edge starts one radius in";
  // The corner circle is centred 20 pixels in from both sides. Pixel (6, 6) is about 19 to 20
  // pixels from that centre, just inside, while (0, 0) is about 28 away and outside.
  EXPECT_GT(k.coverage(6, 6), 0.5f);

  const Color32 teal{20, 160, 150, 200};
  auto s = IconCanvas::shared("WideTest", 200, 50, teal, [](IconCanvas& c) {
    c.rounded_rect({0, 0}, c.extent(), 0.4f);
  });
  const auto& px = s->pixels();
  // Byte offset of pixel (100, 25): (25 * 200 + 100) * 4 = 20400. Coverage is 1 there, so alpha
  // stays at the full 200 of the colour.
  const std::size_t centre = (25 * 200 + 100) * 4;
  EXPECT_EQ(px[centre], 20);
  EXPECT_EQ(px[centre + 1], 160);
  EXPECT_EQ(px[centre + 3], 200);
  EXPECT_EQ(px[3], 0) << "the top left corner is transparent";
}

}  // namespace
