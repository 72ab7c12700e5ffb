/*
 * Turns tagged label text into runs that each have one look. parse_rich_text walks the text and
 * offers what stands between a "<" and the next ">" to Parser::apply. An accepted tag changes the
 * parser's current style and disappears; a rejected one stays in the text. Parser::text stamps
 * each plain stretch with the style in force at that moment, so text must be flushed before a tag
 * is applied. strip_rich_text runs the same parser and keeps only the characters.
 */
#include "platform/ui/rich_text.hpp"

#include <cctype>
#include <charconv>

namespace platform {

namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

// Names here must be lower case, because the lookup lowers the value before comparing.
constexpr NamedColor kNamed[] = {
    {"aqua", Color::rgba8(0, 255, 255)},        {"black", Color::rgba8(0, 0, 0)},
    {"blue", Color::rgba8(0, 0, 255)},          {"brown", Color::rgba8(165, 42, 42)},
    {"cyan", Color::rgba8(0, 255, 255)},        {"darkblue", Color::rgba8(0, 0, 160)},
    {"fuchsia", Color::rgba8(255, 0, 255)},     {"green", Color::rgba8(0, 128, 0)},
    {"grey", Color::rgba8(128, 128, 128)},      {"gray", Color::rgba8(128, 128, 128)},
    {"lightblue", Color::rgba8(173, 216, 230)}, {"lime", Color::rgba8(0, 255, 0)},
    {"magenta", Color::rgba8(255, 0, 255)},     {"maroon", Color::rgba8(128, 0, 0)},
    {"navy", Color::rgba8(0, 0, 128)},          {"olive", Color::rgba8(128, 128, 0)},
    {"orange", Color::rgba8(255, 165, 0)},      {"purple", Color::rgba8(128, 0, 128)},
    {"red", Color::rgba8(255, 0, 0)},           {"silver", Color::rgba8(192, 192, 192)},
    {"teal", Color::rgba8(0, 128, 128)},        {"white", Color::rgba8(255, 255, 255)},
    {"yellow", Color::rgba8(255, 255, 0)},
};

// The cast to unsigned char matters: std::tolower is undefined for the negative values that bytes
// above 0x7F have where char is signed.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes off one pair of matching quotes, so "red" in quotes and bare red mean the same. The size
// check keeps a lone quote from counting as both ends.
std::string_view unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

struct Style {
  Color color;
  bool bold = false;
  bool italic = false;
  int size = 0;
};

class Parser {
 public:
  explicit Parser(Color base) { style_.color = base; }

  // Applies a tag (the text between < and >); false when it is not one.
  bool apply(std::string_view tag) {
    // Only the keyword is matched in the lowered copy. Values are cut from the original tag, where
    // the offsets are the same because lowering keeps the length.
    std::string t = lower(tag);
    if (t == "b") return push([](Style& s) { s.bold = true; }, bold_);
    if (t == "i") return push([](Style& s) { s.italic = true; }, italic_);
    if (t == "/b") return pop(bold_);
    if (t == "/i") return pop(italic_);
    if (t == "/color") return pop(color_);
    if (t == "/size") return pop(size_);
    if (t.rfind("color=", 0) == 0) {
      auto c = parse_rich_text_color(unquote(tag.substr(6)));
      if (!c) return false;
      return push([&](Style& s) { s.color = *c; }, color_);
    }
    if (t.rfind("size=", 0) == 0) {
      std::string_view v = unquote(tag.substr(5));
      int n = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // The whole value must be a positive int: "12px" stops before the end, "0" fails the sign
      // test and a number too big for int sets ec. Each leaves the tag as plain text.
      if (ec != std::errc() || p != v.data() + v.size() || n <= 0) return false;
      return push([&](Style& s) { s.size = n; }, size_);
    }
    return false;
  }

  // Joins text to the last run when the look is unchanged, so "a<b></b>c" gives the single run
  // "ac".
  void text(std::string_view s) {
    if (s.empty()) return;
    if (!runs_.empty() && same(runs_.back(), style_)) {
      runs_.back().text += s;
      return;
    }
    runs_.push_back({std::string(s), style_.color, style_.bold, style_.italic, style_.size});
  }

  std::vector<TextRun> take() { return std::move(runs_); }

 private:
  template <class F>
  bool push(F&& change, std::vector<Style>& stack) {
    // Saved before the change, since pop needs the value from outside the tag.
    stack.push_back(style_);
    change(style_);
    return true;
  }
  // Closing a tag that was never opened is still a tag: it is dropped from the text.
  bool pop(std::vector<Style>& stack) {
    if (stack.empty()) return true;
    Style saved = stack.back();
    stack.pop_back();
    // Only the property that this tag set goes back; the others keep their current value.
    if (&stack == &color_) style_.color = saved.color;
    if (&stack == &bold_) style_.bold = saved.bold;
    if (&stack == &italic_) style_.italic = saved.italic;
    if (&stack == &size_) style_.size = saved.size;
    return true;
  }
  static bool same(const TextRun& r, const Style& s) {
    return r.color == s.color && r.bold == s.bold && r.italic == s.italic && r.size == s.size;
  }

  Style style_;
  // One stack for each kind of tag lets tags overlap: in "<b><i>x</b>y</i>", x is bold and italic,
  // y only italic.
  std::vector<Style> color_, bold_, italic_, size_;
  std::vector<TextRun> runs_;
};

}  // namespace

std::optional<Color> parse_rich_text_color(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    std::string_view h = value.substr(1);
    if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return std::nullopt;
    int digits[8] = {};
    for (std::size_t i = 0; i < h.size(); ++i) {
      digits[i] = hex_digit(h[i]);
      if (digits[i] < 0) return std::nullopt;
    }
    // Starting at 255 makes a colour without alpha digits opaque.
    int ch[4] = {255, 255, 255, 255};
    bool short_form = h.size() <= 4;
    std::size_t count = short_form ? h.size() : h.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
      // A short digit is doubled: "#f80" gives 15 * 17 = 255, 8 * 17 = 136 and 0. In the long form
      // "80" gives 8 * 16 + 0 = 128.
      ch[i] = short_form ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
    }
    return Color::rgba8(ch[0], ch[1], ch[2], ch[3]);
  }
  std::string n = lower(value);
  for (const NamedColor& c : kNamed) {
    if (c.name == n) return c.color;
  }
  return std::nullopt;
}

std::vector<TextRun> parse_rich_text(std::string_view text, Color base) {
  Parser p(base);
  std::size_t plain_start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    std::size_t close = text.find('>', i + 1);
    // With no ">" left there can be no more tags; the call after the loop adds the rest as text.
    if (close == std::string_view::npos) break;
    std::string_view tag = text.substr(i + 1, close - i - 1);
    // Runs of one look merge, so flushing before a non-tag changes nothing.
    p.text(text.substr(plain_start, i - plain_start));
    // A rejected "<" now begins the next plain stretch. The scan then moves on by one character
    // only, so a real tag inside the rejected part is still found: in "a < <b>c", " <b" is refused
    // and "b" is then accepted.
    plain_start = i;
    if (p.apply(tag)) {
      i = close + 1;
      plain_start = i;
    } else {
      ++i;
    }
  }
  p.text(text.substr(plain_start));
  return p.take();
}

std::string strip_rich_text(std::string_view text) {
  std::string out;
  // The base colour can't affect the result, as only the characters are kept.
  for (const TextRun& r : parse_rich_text(text, Color::white())) out += r.text;
  return out;
}

}  // namespace platform
