// The rich-text parser on any bytes: no crash, no empty run, and the plain text is what is left
// of the input once tags are taken out (so the input without "<" is its own plain text).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/rich_text.hpp"

namespace {

bool is_subsequence(std::string_view part, std::string_view whole) {
  std::size_t at = 0;
  for (char c : part) {
    at = whole.find(c, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string plain;
  for (const platform::TextRun& r : platform::parse_rich_text(text, platform::Color::white())) {
    if (r.text.empty() || r.size < 0) std::abort();
    plain += r.text;
  }
  if (!is_subsequence(plain, text)) std::abort();
  if (text.find('<') == std::string_view::npos && plain != text) std::abort();
  if (platform::strip_rich_text(text) != plain) std::abort();
  platform::parse_rich_text_color(text);
  return 0;
}
