#pragma once
// The driver's name as the game may show it: it goes into rich-text labels and onto number
// plates, so markup characters and control characters are taken out, the spaces around it
// trimmed and its length capped. A name that cleans to nothing is empty; the callers' own rules
// for an empty name apply then.
#include <cstddef>
#include <string>
#include <string_view>

namespace foundation {

class PlayerName {
 public:
  static constexpr std::size_t kMaxLength = 20;  // characters (code points)

  static std::string Clean(std::string_view name);
};

}  // namespace foundation
