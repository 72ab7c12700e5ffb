#pragma once
// Rich-text tags in label texts: <color=NAME>, <color=#RRGGBB>, <color=#RRGGBBAA>, </color>,
// <b>, </b>, <i>, </i>, <size=N>, </size>; tags nest. Anything else in angle brackets, or a
// tag with a value that does not parse, is plain text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {

struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool italic = false;
  int size = 0;  // 0: the label's own size
};

// The text split into runs of one look; `base` is the colour outside any colour tag.
std::vector<TextRun> parse_rich_text(std::string_view text, Color base);
std::string strip_rich_text(std::string_view text);
// A colour by name ("orange", "yellow", ...) or "#RRGGBB" / "#RRGGBBAA".
std::optional<Color> parse_rich_text_color(std::string_view value);

}  // namespace platform
