#include "foundation/player_name.hpp"

#include "platform/ui/utf8.hpp"

namespace foundation {

namespace {

// The characters that open or close a rich-text tag.
bool is_markup(char c) { return c == '<' || c == '>'; }

std::string trim_spaces(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

}  // namespace

std::string PlayerName::Clean(std::string_view name) {
  std::string kept;
  for (char c : platform::utf8::sanitize(name)) {
    if (!is_markup(c)) kept += c;
  }
  kept = trim_spaces(kept);
  platform::utf8::truncate(kept, kMaxLength);
  // The cut may leave a space at the end.
  return trim_spaces(kept);
}

}  // namespace foundation
