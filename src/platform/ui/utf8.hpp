#pragma once
// UTF-8 text, the one decoder of the engine: text entry counts, cuts and trims by code point,
// never splitting one; drawing turns text into code points.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf8 {

// The code point starting at s[i] and its length in bytes; length 0 when the sequence there is
// malformed (a stray byte, a cut sequence, an overlong form, a surrogate, past U+10FFFF).
struct Decoded {
  char32_t code_point;
  std::size_t length;
};
Decoded decode_at(std::string_view s, std::size_t i);

// Every code point; each malformed byte becomes U+FFFD, so that drawing never stops halfway.
std::u32string decode(std::string_view s);

std::size_t code_point_count(std::string_view s);
// Removes the last code point; nothing on an empty string.
void pop_back(std::string& s);
// Keeps at most `max_code_points` code points.
void truncate(std::string& s, std::size_t max_code_points);
// Drops control characters (below 0x20 and DEL) and malformed bytes.
std::string sanitize(std::string_view s);

}  // namespace platform::utf8
