// Text layout: wrapping, alignment, spacing and rich-text colours, measured in pixels.
#include "platform/render/text_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/font_library.hpp"

using namespace platform;

namespace {

FontLibrary& fonts() { return FontLibrary::shared(); }

// With no quads the result stays at 1e9, so a layout that drew nothing fails the left-aligned
// check instead of passing it.
float left_edge(const TextLayout::Result& r) {
  float x = 1e9f;
  for (const auto& q : r.quads) x = std::min(x, q.x0);
  return x;
}
// The mirror of left_edge(): an empty layout gives -1e9, which makes the gap on the right huge and
// fails the check there.
float right_edge(const TextLayout::Result& r) {
  float x = -1e9f;
  for (const auto& q : r.quads) x = std::max(x, q.x1);
  return x;
}

TEST(TextLayout, WrapsAtSpacesInsideTheBoxAndBetweenIdeographs) {
  TextLayout::Settings s;
  s.pixel_size = 16;
  s.box_width = 120;
  s.box_height = 200;
  auto r = TextLayout::layout(fonts(), "one two three four five six seven eight", s);
  EXPECT_GT(r.line_count, 2);
  EXPECT_LE(r.width, 120.5f);
  // Glyph quads may reach slightly past the measured width, so their edge gets a little more room
  // than the width does.
  EXPECT_LE(right_edge(r), 122.0f);

  // Thirteen ideographs of three bytes each, with no space among them. At about 16 pixels each
  // they need some 208, so they can only fit in 120 by breaking between characters.
  auto cjk = TextLayout::layout(fonts(),
                                "\xE5\x9C\xA8\xE6\x97\xB6\xE9\x97\xB4\xE8\x80\x97\xE5\xB0\xBD\xE4\xB9\x8B\xE5\x89\x8D"
                                "\xE6\x89\xBE\xE5\x88\xB0\xE4\xB8\x80\xE4\xB8\xAA\xE5\xAE\xA2\xE6\x88\xB7",
                                s);
  EXPECT_GT(cjk.line_count, 1);
  EXPECT_LE(cjk.width, 120.5f);

  s.wrap = false;
  EXPECT_EQ(TextLayout::layout(fonts(), "one two three four five six seven eight", s).line_count, 1);
  // Line feeds still break with wrapping off, and the empty line counts: a, b, nothing, c make 4.
  EXPECT_EQ(TextLayout::layout(fonts(), "a\nb\n\nc", s).line_count, 4);
}

TEST(TextLayout, AlignsLinesAndTheBlockInTheBox) {
  TextLayout::Settings s;
  s.pixel_size = 20;
  s.box_width = 300;
  s.box_height = 100;
  struct Row {
    TextLayout::HAlign h;
    TextLayout::VAlign v;
  };
  const Row rows[] = {{TextLayout::HAlign::Left, TextLayout::VAlign::Upper},
                      {TextLayout::HAlign::Center, TextLayout::VAlign::Middle},
                      {TextLayout::HAlign::Right, TextLayout::VAlign::Lower}};
  // Each row pairs one horizontal with one vertical alignment, so three layouts cover all six.
  for (const Row& row : rows) {
    s.h_align = row.h;
    s.v_align = row.v;
    auto r = TextLayout::layout(fonts(), "Hello", s);
    float gap_left = left_edge(r), gap_right = 300 - right_edge(r);
    float top = -1e9f, bottom = 1e9f;
    for (const auto& q : r.quads) {
      // Layout y grows upwards from the bottom of the box, so the top is the largest y1 and text
      // at the upper edge lies above 80 of 100.
      top = std::max(top, q.y1);
      bottom = std::min(bottom, q.y0);
    }
    if (row.h == TextLayout::HAlign::Left) {
      EXPECT_LT(gap_left, 4);
    }
    if (row.h == TextLayout::HAlign::Center) {
      EXPECT_NEAR(gap_left, gap_right, 4);
    }
    if (row.h == TextLayout::HAlign::Right) {
      EXPECT_LT(gap_right, 4);
    }
    if (row.v == TextLayout::VAlign::Upper) {
      EXPECT_GT(top, 80);
    }
    if (row.v == TextLayout::VAlign::Middle) {
      // The letters' own extent is not centred exactly within their line, hence the 6 pixels of
      // play.
      EXPECT_NEAR((top + bottom) / 2, 50, 6);
    }
    if (row.v == TextLayout::VAlign::Lower) {
      EXPECT_LT(bottom, 10);
    }
  }
}

TEST(TextLayout, LineSpacingStretchesTheBlock) {
  TextLayout::Settings s;
  s.pixel_size = 16;
  float single = TextLayout::layout(fonts(), "a\nb\nc", s).height;
  s.line_spacing = 2;
  float doubled = TextLayout::layout(fonts(), "a\nb\nc", s).height;
  EXPECT_GT(doubled, single * 1.5f);
}

TEST(TextLayout, ColourTagsPaintTheirCharactersAndAreNotDrawn) {
  TextLayout::Settings s;
  s.color = Color::white();
  auto r = TextLayout::layout(fonts(), "a<color=#FFBF03>bc</color>d", s);
  // An ASSERT, because the lines below index the four quads.
  ASSERT_EQ(r.quads.size(), 4u);
  EXPECT_EQ(r.quads[0].color, Color::white());
  EXPECT_EQ(r.quads[1].color, Color::rgba8(0xFF, 0xBF, 0x03));
  EXPECT_EQ(r.quads[2].color, Color::rgba8(0xFF, 0xBF, 0x03));
  EXPECT_EQ(r.quads[3].color, Color::white());
  s.rich = false;
  // With rich text off the tags are ordinary characters and get quads of their own.
  EXPECT_GT(TextLayout::layout(fonts(), "a<color=#FFBF03>bc</color>d", s).quads.size(), 4u);
}

TEST(TextLayout, BiggerSizesMeanBiggerGlyphsAndTheCaretFollowsTheText) {
  TextLayout::Settings s;
  s.pixel_size = 12;
  auto small = TextLayout::layout(fonts(), "Wide", s);
  s.pixel_size = 36;
  auto big = TextLayout::layout(fonts(), "Wide", s);
  // The size goes from 12 to 36, a factor of 3, with some room for rounding at the small size.
  EXPECT_NEAR(big.width / small.width, 3, 0.4f);
  // The caret stands behind the last character, which on a single line is where the text's width
  // ends.
  EXPECT_NEAR(big.caret.x, big.width, 1.5f);
}

}  // namespace
