#pragma once
// A text label. `text` is stored as set, rich-text tags included (see rich_text.hpp); the
// drawer lays it out in the element's rectangle with the font size in canvas units.
#include <string>

#include "platform/ui/graphic.hpp"

namespace platform {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

class Text : public Graphic {
 public:
  Text() { raycast_target = false; }

  std::string text;
  int font_size = 14;
  FontStyle font_style = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Wrap at the rectangle's width; otherwise lines run past it.
  bool wrap = true;
  float line_spacing = 1;
  bool rich_text = true;
  // Shrink (or grow) the font between the two sizes until the text fits the rectangle.
  bool best_fit = false;
  int best_fit_min_size = 10;
  int best_fit_max_size = 40;

  // The text without its tags (all of it when rich_text is off).
  std::string plain_text() const;
};

}  // namespace platform
