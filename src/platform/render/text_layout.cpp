#include "platform/render/text_layout.hpp"

#include <cmath>

#include "platform/render/font_library.hpp"
#include "platform/render/rich_text.hpp"

namespace platform {

namespace {
bool is_space(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Ideographs and kana may break anywhere, as CJK text has no spaces between words.
bool breaks_anywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

struct Line {
  std::size_t begin, end;
  float width;
};
}  // namespace

TextLayout::Result TextLayout::layout(FontLibrary& fonts, std::string_view utf8, const Settings& s) {
  Result out;
  const int px = FontLibrary::clamp_size(s.pixel_size);
  const std::vector<StyledChar> chars = RichText::parse(utf8, s.color, s.rich);
  const FontLibrary::Metrics m = fonts.metrics(px);
  const float space = fonts.glyph(U' ', px).advance;

  std::vector<float> adv(chars.size(), 0.0f);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i].code_point;
    if (c == U'\n' || c == U'\r') continue;
    adv[i] = c == U'\t' ? space * 4 : fonts.glyph(c, px).advance;
  }
  // Trailing spaces do not count towards a line's width, so that alignment looks right.
  auto width_of = [&](std::size_t b, std::size_t e) {
    while (e > b && (is_space(chars[e - 1].code_point) || chars[e - 1].code_point == U'\r')) --e;
    float w = 0;
    for (std::size_t i = b; i < e; ++i) w += adv[i];
    return w;
  };

  std::vector<Line> lines;
  const bool wrapping = s.wrap && s.box_width > 0;
  std::size_t start = 0, last_break = 0;
  float x = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i].code_point;
    if (c == U'\n') {
      lines.push_back({start, i, width_of(start, i)});
      start = last_break = i + 1;
      x = 0;
      continue;
    }
    if (breaks_anywhere(c) && i > start) last_break = i;
    if (wrapping && i > start && !is_space(c) && x + adv[i] > s.box_width + 0.01f) {
      std::size_t cut = last_break > start ? last_break : i;
      lines.push_back({start, cut, width_of(start, cut)});
      start = last_break = cut;
      x = 0;
      for (std::size_t k = start; k < i; ++k) x += adv[k];
    }
    x += adv[i];
    if (is_space(c) || breaks_anywhere(c)) last_break = i + 1;
  }
  lines.push_back({start, chars.size(), width_of(start, chars.size())});

  const float step = m.line_height * s.line_spacing;
  const float block = static_cast<float>(lines.size() - 1) * step + (m.ascender - m.descender);
  float top = s.v_align == VAlign::Upper    ? s.box_height
              : s.v_align == VAlign::Middle ? s.box_height * 0.5f + block * 0.5f
                                            : block;
  const auto page = static_cast<float>(fonts.atlas().page_size());
  float baseline = std::round(top - m.ascender);
  for (const Line& line : lines) {
    float pen = s.h_align == HAlign::Left     ? 0.0f
                : s.h_align == HAlign::Center ? (s.box_width - line.width) * 0.5f
                                              : s.box_width - line.width;
    pen = std::round(pen);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      char32_t c = chars[i].code_point;
      if (c == U'\r' || c == U'\t' || is_space(c)) {
        pen += adv[i];
        continue;
      }
      const FontLibrary::Glyph& g = fonts.glyph(c, px);
      if (!g.found) ++out.missing_glyphs;
      if (g.width > 0 && g.height > 0) {
        float x0 = std::round(pen) + static_cast<float>(g.bearing_x);
        float y1 = baseline + static_cast<float>(g.bearing_y);
        out.quads.push_back({x0, y1 - static_cast<float>(g.height), x0 + static_cast<float>(g.width), y1,
                             static_cast<float>(g.x) / page, static_cast<float>(g.y) / page,
                             static_cast<float>(g.x + g.width) / page, static_cast<float>(g.y + g.height) / page,
                             g.page, chars[i].color});
      }
      pen += adv[i];
    }
    out.width = std::max(out.width, line.width);
    baseline -= std::round(step);
  }
  out.height = block;
  out.line_count = static_cast<int>(lines.size());
  return out;
}

}  // namespace platform
