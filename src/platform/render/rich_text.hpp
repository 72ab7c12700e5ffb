#pragma once
// Rich-text colour markup: "<color=orange>", "<color=#FFBF03>", "<color=#FFBF0380>" ...
// "</color>". Tags are never drawn; a tag that is not well formed is drawn as plain text.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {

struct StyledChar {
  char32_t code_point;
  Color color;
};

class RichText {
 public:
  // Named colours ("orange", "yellow", ...) and #RGB, #RGBA, #RRGGBB, #RRGGBBAA.
  static std::optional<Color> parse_color(std::string_view s);
  // The characters to draw, each with its colour; `rich` false takes the text as it stands.
  static std::vector<StyledChar> parse(std::string_view utf8, Color base, bool rich = true);
  // The text without its tags.
  static std::u32string strip(std::string_view utf8);
};

}  // namespace platform
