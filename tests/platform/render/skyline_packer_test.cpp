/*
 * Checks the packer from outside through place, free and clear, judging it by the corners it
 * writes back and by when it refuses. One test keeps its own list of live rectangles and compares
 * each new one with them, so an overlap shows at the step that caused it. The others fill a page
 * until the first refusal, then measure the area used, reuse a freed hole or start over after
 * clear.
 */
#include "platform/render/skyline_packer.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

namespace {

using platform::SkylinePacker;

struct Placed {
  int x, y, w, h;
};

// Edges that merely touch do not count, as the comparisons are strict: x 0 with width 30 and x 30
// give 30 < 30, which is false.
bool overlap(const Placed& a, const Placed& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Places as many w x h rectangles as fit.
int fill(SkylinePacker& p, int w, int h, std::vector<Placed>* out = nullptr) {
  int n = 0, x = 0, y = 0;
  while (p.place(w, h, x, y)) {
    if (out) out->push_back({x, y, w, h});
    ++n;
  }
  return n;
}

TEST(SkylinePacker, NeverOverlapsNorLeavesThePageAcrossPlacesAndFrees) {
  SkylinePacker p(512, 256);
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> size(1, 90);
  std::vector<Placed> live;
  for (int step = 0; step < 4000; ++step) {
    // About one step in three frees a random live rectangle. It is freed by its own numbers before
    // the last entry overwrites it, which keeps the list and the page in step.
    if (!live.empty() && rng() % 3 == 0) {
      const std::size_t i = rng() % live.size();
      p.free(live[i].x, live[i].y, live[i].w, live[i].h);
      live[i] = live.back();
      live.pop_back();
      continue;
    }
    Placed r{0, 0, size(rng), size(rng)};
    if (!p.place(r.w, r.h, r.x, r.y)) continue;
    ASSERT_GE(r.x, 0);
    ASSERT_GE(r.y, 0);
    ASSERT_LE(r.x + r.w, 512);
    ASSERT_LE(r.y + r.h, 256);
    for (const Placed& o : live) ASSERT_FALSE(overlap(r, o)) << "step " << step;
    live.push_back(r);
  }
}

TEST(SkylinePacker, PicturesAndGlyphsOfManyHeightsFillThePage) {
  // Pictures and glyphs in the order an interface asks for them. With each row as tall as the
  // tallest rectangle in it, this fills 42 % of the page before one no longer fits.
  const Placed order[] = {{0, 0, 120, 180}, {0, 0, 12, 14}, {0, 0, 16, 22}, {0, 0, 14, 18},
                          {0, 0, 64, 64},   {0, 0, 12, 16}, {0, 0, 15, 20}, {0, 0, 10, 14},
                          {0, 0, 13, 18},   {0, 0, 40, 40}, {0, 0, 14, 20}, {0, 0, 12, 16}};
  SkylinePacker p(1024, 1024);
  long area = 0;
  int x = 0, y = 0;
  for (std::size_t i = 0;; ++i) {
    const Placed& r = order[i % std::size(order)];
    if (!p.place(r.w, r.h, x, y)) break;
    area += r.w * r.h;
  }
  EXPECT_GT(static_cast<double>(area) / (1024.0 * 1024.0), 0.8);
}

TEST(SkylinePacker, FreedRoomIsUsedAgain) {
  struct Case {
    const char* name;
    int placed_w, placed_h, again_w, again_h;
    bool fits;
  };
  const Case cases[] = {
      {"the same size", 30, 30, 30, 30, true},
      {"narrower, a little shorter", 30, 30, 12, 26, true},
      {"much shorter, once the page is full", 30, 30, 12, 8, true},
      {"wider", 30, 30, 31, 30, false},
  };
  for (const Case& c : cases) {
    SkylinePacker p(120, 120);
    std::vector<Placed> all;
    fill(p, c.placed_w, c.placed_h, &all);
    // 120 / 30 gives 4 columns and 4 rows, so these 16 cover the page completely and the freed one
    // is then the only room.
    ASSERT_EQ(all.size(), 16u) << c.name;
    // Fill what is left for the second size, then free one rectangle in the middle.
    fill(p, c.again_w, c.again_h);
    p.free(all[5].x, all[5].y, all[5].w, all[5].h);
    int x = 0, y = 0;
    EXPECT_EQ(p.place(c.again_w, c.again_h, x, y), c.fits) << c.name;
    if (c.fits) {
      EXPECT_EQ(y, all[5].y) << c.name;
      EXPECT_EQ(x, all[5].x) << c.name;
    }
  }
}

TEST(SkylinePacker, ClearEmptiesThePage) {
  SkylinePacker p(64, 64);
  const int first = fill(p, 16, 16);
  EXPECT_EQ(first, 16);
  p.clear();
  // 64 / 16 gives 4 by 4, so 16 fit again only if clear gave back the whole page.
  EXPECT_EQ(fill(p, 16, 16), first);
}

}  // namespace
