#pragma once
// The paint colours a player can choose in the garage, by their saved names "Color1" ... "Color12".
#include <string>

#include "platform/core/math.hpp"

namespace foundation {

class CarPaint {
 public:
  // The colour for a saved "Color_Car" + N value: a value of two characters or fewer means the
  // car's default colour; a longer name not in the table gives white.
  static platform::Color ColorFor(const std::string& saved, platform::Color default_color);
  // The table entry, or white for a name not in it.
  static platform::Color TableColor(const std::string& name);
};

}  // namespace foundation
