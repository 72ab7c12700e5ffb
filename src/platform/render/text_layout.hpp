#pragma once
// Lays text out in a box: lines broken at "\n" and, when wrapping, at spaces or between
// ideographs; each line aligned left, centre or right; the block aligned upper, middle or lower.
// Coordinates are pixels with y up; the box spans (0, 0) to (box_width, box_height). A box of
// zero width or height aligns the block around that edge or point instead. Rich text takes
// the interface's tags (colour, bold, italic, size).
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {

class FontLibrary;

class TextLayout {
 public:
  enum class HAlign { Left, Center, Right };
  enum class VAlign { Upper, Middle, Lower };

  struct Settings {
    int pixel_size = 16;
    float box_width = 0;
    float box_height = 0;
    bool wrap = true;
    HAlign h_align = HAlign::Left;
    VAlign v_align = VAlign::Upper;
    float line_spacing = 1;
    bool rich = true;
    bool bold = false;
    bool italic = false;
    // Pixels per unit of a <size=N> tag.
    float size_scale = 1;
    Color color = Color::white();
  };
  struct Quad {
    float x0, y0, x1, y1;  // bottom left, top right
    float u0, v0, u1, v1;  // atlas coordinates of the top left and bottom right corners
    int page;
    Color color;
  };
  struct Result {
    std::vector<Quad> quads;
    float width = 0;   // widest line
    float height = 0;  // the block, first line's top to last line's bottom
    int line_count = 0;
    int missing_glyphs = 0;
    // Pen position after the last character, on its baseline, and that line's ascender: where
    // a text field's caret goes.
    Vec2 caret;
    float caret_height = 0;
  };

  static Result layout(FontLibrary& fonts, std::string_view utf8, const Settings& settings);
};

}  // namespace platform
