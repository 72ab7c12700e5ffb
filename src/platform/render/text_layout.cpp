/*
 * Turns a string into positioned glyph quads in stages. The text, split into styled runs if rich,
 * becomes one array of characters with their advances; lines are then cut as index ranges into
 * that array. Baselines are stacked down from the block's top, and a last pass aligns each line
 * and emits its quads. Widths must be known before breaking, and all lines before vertical
 * alignment, so the stages cannot be swapped.
 */
#include "platform/render/text_layout.hpp"

#include <cmath>

#include "platform/render/font_library.hpp"
#include "platform/ui/rich_text.hpp"
#include "platform/ui/utf8.hpp"

namespace platform {

namespace {
bool is_space(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Ideographs and kana may break anywhere, as CJK text has no spaces between words.
bool breaks_anywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

struct Char {
  char32_t cp;
  Color color;
  int px;
  FontLibrary::Style style;
  float advance;
};

// A half-open range of characters. The range keeps trailing spaces, while `width` leaves them out.
struct Line {
  std::size_t begin, end;
  float width;
  float ascender, descender, height;
};

FontLibrary::Style style_of(bool bold, bool italic) {
  if (bold && italic) return FontLibrary::Style::BoldItalic;
  if (bold) return FontLibrary::Style::Bold;
  return italic ? FontLibrary::Style::Italic : FontLibrary::Style::Regular;
}
}  // namespace

TextLayout::Result TextLayout::layout(FontLibrary& fonts, std::string_view utf8, const Settings& s) {
  Result out;
  const int base_px = FontLibrary::clamp_size(s.pixel_size);

  std::vector<Char> chars;
  auto add_run = [&](std::string_view text, Color c, int px, FontLibrary::Style style) {
    for (char32_t cp : utf8::decode(text)) chars.push_back({cp, c, px, style, 0});
  };
  if (s.rich) {
    for (const TextRun& run : parse_rich_text(utf8, s.color)) {
      // A tagged size of 20 at a size_scale of 1.5 asks for 30 pixels before clamping; a run
      // without a size takes the base size.
      int px = run.size > 0
                   ? FontLibrary::clamp_size(static_cast<int>(std::lround(static_cast<float>(run.size) * s.size_scale)))
                   : base_px;
      add_run(run.text, run.color, px, style_of(s.bold || run.bold, s.italic || run.italic));
    }
  } else {
    add_run(utf8, s.color, base_px, style_of(s.bold, s.italic));
  }
  for (Char& c : chars) {
    // Line-end characters keep their zero advance, so they add nothing to a width or to the pen.
    if (c.cp == U'\n' || c.cp == U'\r') continue;
    c.advance = c.cp == U'\t' ? fonts.glyph(U' ', c.px, c.style).advance * 4 : fonts.glyph(c.cp, c.px, c.style).advance;
  }

  // Trailing spaces do not count towards a line's width, so that alignment looks right.
  auto make_line = [&](std::size_t b, std::size_t e) {
    Line line{b, e, 0, 0, 0, 0};
    std::size_t visible_end = e;
    while (visible_end > b && (is_space(chars[visible_end - 1].cp) || chars[visible_end - 1].cp == U'\r'))
      --visible_end;
    for (std::size_t i = b; i < visible_end; ++i) line.width += chars[i].advance;
    // Starting from the base size means that smaller tagged text does not pull a line's height
    // below that of the base font.
    int largest = base_px;
    for (std::size_t i = b; i < e; ++i) largest = std::max(largest, chars[i].px);
    if (e == b) largest = base_px;
    FontLibrary::Metrics m = fonts.metrics(largest);
    line.ascender = m.ascender;
    line.descender = m.descender;
    line.height = m.line_height;
    return line;
  };

  std::vector<Line> lines;
  const bool wrapping = s.wrap && s.box_width > 0;
  std::size_t start = 0, last_break = 0;
  float x = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i].cp;
    if (c == U'\n') {
      lines.push_back(make_line(start, i));
      // The newline itself belongs to neither line.
      start = last_break = i + 1;
      x = 0;
      continue;
    }
    if (breaks_anywhere(c) && i > start) last_break = i;
    // A space does not start a new line but hangs past the edge, and `i > start` leaves at least
    // one character on a line even in a box narrower than a glyph.
    if (wrapping && i > start && !is_space(c) && x + chars[i].advance > s.box_width + 0.01f) {
      // With advances of 10 and a box of 50, "abc defg" overflows at "e"; the break after the
      // space is index 4, so "d" moves down too. A word with no break in its line is cut at the
      // overflowing character.
      std::size_t cut = last_break > start ? last_break : i;
      lines.push_back(make_line(start, cut));
      start = last_break = cut;
      x = 0;
      // Measures again the characters carried over to the new line, which the loop has already
      // passed.
      for (std::size_t k = start; k < i; ++k) x += chars[k].advance;
    }
    x += chars[i].advance;
    if (is_space(c) || breaks_anywhere(c)) last_break = i + 1;
  }
  // Pushed even when empty, so `lines[0]` and `lines.back()` exist for an empty string, and a
  // final newline opens one more line.
  lines.push_back(make_line(start, chars.size()));

  // Baselines measured down from the block's top.
  std::vector<float> baselines(lines.size());
  float y = -lines[0].ascender;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (l > 0) y -= lines[l].height * s.line_spacing;
    baselines[l] = y;
  }
  // The descender is added with its sign: an ascender of 12 and a descender of -4 make a block of
  // 16.
  const float block = -(y + lines.back().descender);
  // Height of the block's top above the box's bottom. In a box of 100, a block of 40 has its top
  // at 100 when upper, 70 when middle and 40 when lower.
  const float top = s.v_align == VAlign::Upper    ? s.box_height
                    : s.v_align == VAlign::Middle ? s.box_height * 0.5f + block * 0.5f
                                                  : block;
  const auto page = static_cast<float>(fonts.atlas().page_size());
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    float pen = s.h_align == HAlign::Left     ? 0.0f
                : s.h_align == HAlign::Center ? (s.box_width - line.width) * 0.5f
                                              : s.box_width - line.width;
    pen = std::round(pen);
    const float baseline = std::round(top + baselines[l]);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Char& c = chars[i];
      if (c.cp == U'\r' || is_space(c.cp)) {
        pen += c.advance;
        continue;
      }
      const FontLibrary::Glyph& g = fonts.glyph(c.cp, c.px, c.style);
      if (!g.found) ++out.missing_glyphs;
      if (g.width > 0 && g.height > 0) {
        float x0 = std::round(pen) + static_cast<float>(g.bearing_x);
        float y1 = baseline + static_cast<float>(g.bearing_y);
        out.quads.push_back({x0, y1 - static_cast<float>(g.height), x0 + static_cast<float>(g.width), y1,
                             static_cast<float>(g.x) / page, static_cast<float>(g.y) / page,
                             static_cast<float>(g.x + g.width) / page, static_cast<float>(g.y + g.height) / page,
                             g.page, c.color});
      }
      pen += c.advance;
    }
    out.width = std::max(out.width, line.width);
    // Overwritten line by line, so the last line's values remain.
    out.caret = {pen, baseline};
    out.caret_height = line.ascender;
  }
  out.height = block;
  out.line_count = static_cast<int>(lines.size());
  return out;
}

}  // namespace platform
