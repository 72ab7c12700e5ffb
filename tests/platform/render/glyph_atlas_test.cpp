// Glyph pages hold only the rows their shelves reach, and every glyph lands where its slot says
// with an empty pixel around it.
#include "platform/render/glyph_atlas.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using platform::GlyphAtlas;

namespace {

TEST(GlyphAtlas, PagesHoldTheRowsTheirGlyphsReachAndEveryGlyphWhereItsSlotSays) {
  GlyphAtlas atlas(256);
  EXPECT_EQ(atlas.rows(atlas.pages().front()), 0);
  struct Placed {
    GlyphAtlas::Slot slot;
    int w, h;
    std::uint8_t value;
  };
  std::vector<Placed> placed;
  // Glyphs of three heights, enough to open a second page.
  for (int i = 0; i < 300; ++i) {
    const int w = 10 + i % 7, h = (i % 3 == 0) ? 30 : (i % 3 == 1 ? 18 : 12);
    const auto value = static_cast<std::uint8_t>(1 + i % 250);
    const std::vector<std::uint8_t> bitmap(static_cast<std::size_t>(w * h), value);
    placed.push_back({atlas.add(w, h, bitmap.data(), w), w, h, value});
  }
  ASSERT_EQ(atlas.pages().size(), 2u);
  for (const Placed& p : placed) {
    const GlyphAtlas::Page& page = atlas.pages()[static_cast<std::size_t>(p.slot.page)];
    // The row under the glyph is held too: filtering at its lower edge reads it.
    ASSERT_LE(p.slot.y + p.h + 1, atlas.rows(page)) << int{p.value};
    auto at = [&](int x, int y) { return page.pixels[static_cast<std::size_t>(y * atlas.page_size() + x)]; };
    EXPECT_EQ(at(p.slot.x, p.slot.y), p.value);
    EXPECT_EQ(at(p.slot.x + p.w - 1, p.slot.y + p.h - 1), p.value);
    EXPECT_EQ(at(p.slot.x + p.w, p.slot.y), 0) << "the empty pixel right of glyph " << int{p.value};
    EXPECT_EQ(at(p.slot.x, p.slot.y + p.h), 0) << "the empty pixel under glyph " << int{p.value};
  }
  // The second page holds no more rows than its few glyphs need.
  const GlyphAtlas::Page& last = atlas.pages().back();
  EXPECT_LT(atlas.rows(last), atlas.page_size());
  EXPECT_EQ(last.pixels.size(), static_cast<std::size_t>(atlas.rows(last) * atlas.page_size()));
}

}  // namespace
