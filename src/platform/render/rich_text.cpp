/*
 * Turns marked-up UTF-8 into characters that each carry a colour. Parsing decodes the bytes, then
 * walks the code points with a stack of colours whose bottom entry is the base: an opening tag
 * pushes, a closing tag pops, and a character that is drawn takes the top. Stripping runs the same
 * walk and drops the colours, so both agree on what counts as a tag.
 */
#include "platform/render/rich_text.hpp"

#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "platform/render/utf8.hpp"

namespace platform {

namespace {
// Packed as 0xRRGGBBAA, the order from_rgba unpacks. Names must be lower case, because parse_color
// lowers its input before comparing.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 23> kNamed = {{
    {"aqua", 0x00FFFFFF},      {"black", 0x000000FF},   {"blue", 0x0000FFFF},    {"brown", 0xA52A2AFF},
    {"cyan", 0x00FFFFFF},      {"darkblue", 0x0000A0FF}, {"fuchsia", 0xFF00FFFF}, {"green", 0x008000FF},
    {"grey", 0x808080FF},      {"gray", 0x808080FF},    {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},
    {"magenta", 0xFF00FFFF},   {"maroon", 0x800000FF},  {"navy", 0x000080FF},    {"olive", 0x808000FF},
    {"orange", 0xFFA500FF},    {"purple", 0x800080FF},  {"red", 0xFF0000FF},     {"silver", 0xC0C0C0FF},
    {"teal", 0x008080FF},      {"white", 0xFFFFFFFF},   {"yellow", 0xFFFF00FF},
}};

// Gives -1 for a character that is no hex digit, which parse_color tests before shifting digits
// together.
int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

Color from_rgba(std::uint32_t v) {
  return Color::rgba8(static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                      static_cast<int>(v & 0xFF));
}

// Text of a tag beginning at text[i] == '<', up to its '>' on the same line.
bool read_tag(const std::u32string& text, std::size_t i, std::string& tag, std::size_t& end) {
  std::size_t j = i + 1;
  tag.clear();
  // The cap keeps a stray '<' from scanning far: up to 39 characters may stand before the '>'.
  while (j < text.size() && text[j] != U'>' && text[j] != U'<' && text[j] != U'\n' && j - i < 40) {
    if (text[j] > 0x7F) return false;
    tag.push_back(static_cast<char>(text[j]));
    ++j;
  }
  if (j >= text.size() || text[j] != U'>') return false;
  end = j + 1;
  return true;
}
}  // namespace

std::optional<Color> RichText::parse_color(std::string_view s) {
  // The size test keeps a lone quote from counting as both ends.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  if (!s.empty() && s[0] == '#') {
    std::string_view h = s.substr(1);
    if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : h) {
      if (hex(c) < 0) return std::nullopt;
    }
    auto digit = [&](std::size_t k) { return static_cast<std::uint32_t>(hex(h[k])); };
    if (h.size() <= 4) {
      // Short digits are doubled and a missing alpha becomes F: #F80 gives 0xFF8800FF.
      for (std::size_t k = 0; k < 4; ++k) {
        std::uint32_t d = k < h.size() ? digit(k) : 0xF;
        v = (v << 8) | (d << 4) | d;
      }
    } else {
      // With six digits the last two turns shift in F: #FFBF03 gives 0xFFBF03FF.
      for (std::size_t k = 0; k < 8; ++k) v = (v << 4) | (k < h.size() ? digit(k) : 0xF);
    }
    return from_rgba(v);
  }
  std::string lower;
  for (char c : s) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  for (const auto& [name, v] : kNamed) {
    if (name == lower) return from_rgba(v);
  }
  return std::nullopt;
}

std::vector<StyledChar> RichText::parse(std::string_view utf8, Color base, bool rich) {
  std::u32string text = decode_utf8(utf8);
  std::vector<StyledChar> out;
  out.reserve(text.size());
  std::vector<Color> stack{base};
  std::string tag;
  for (std::size_t i = 0; i < text.size();) {
    if (rich && text[i] == U'<') {
      std::size_t end = 0;
      if (read_tag(text, i, tag, end)) {
        if (tag.rfind("color=", 0) == 0) {
          // An unreadable colour falls through, so the '<' is kept as text and the rest follows
          // character by character.
          if (auto c = parse_color(std::string_view(tag).substr(6))) {
            stack.push_back(*c);
            i = end;
            continue;
          }
        } else if (tag == "/color" && stack.size() > 1) {
          stack.pop_back();
          i = end;
          continue;
        }
      }
    }
    out.push_back({text[i], stack.back()});
    ++i;
  }
  return out;
}

std::u32string RichText::strip(std::string_view utf8) {
  std::u32string out;
  for (const StyledChar& c : parse(utf8, Color::white(), true)) out.push_back(c.code_point);
  return out;
}

}  // namespace platform
