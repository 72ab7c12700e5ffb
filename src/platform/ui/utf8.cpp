/*
 * Decodes UTF-8 and edits it by code point. decode_at does the validation for decode and sanitize;
 * counting, trimming and truncating only tell continuation bytes from others.
 */
#include "platform/ui/utf8.hpp"

namespace platform::utf8 {

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

// Needs i < s.size(). The lead byte gives the length and top bits, and each further byte adds six:
// E2 82 AC goes 0x2, 0x82, 0x20AC.
Decoded decode_at(std::string_view s, std::size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  char32_t cp = 0;
  if (c < 0x80) return {c, 1};
  if ((c & 0xE0) == 0xC0) {
    n = 2;
    cp = c & 0x1Fu;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3;
    cp = c & 0x0Fu;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4;
    cp = c & 0x07u;
  } else {
    return {0, 0};
  }
  if (i + n > s.size()) return {0, 0};
  for (std::size_t k = 1; k < n; ++k) {
    auto b = static_cast<unsigned char>(s[i + k]);
    if (!continuation(b)) return {0, 0};
    cp = (cp << 6) | (b & 0x3Fu);
  }
  // Smallest code point for each length, indexed by n; C0 80 decodes to 0, below 0x80, and is
  // refused as overlong.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
  return {cp, n};
}

std::u32string decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    Decoded d = decode_at(s, i);
    if (d.length == 0) {
      out.push_back(U'\uFFFD');
      // Moving one byte lets decoding resume at the next valid sequence.
      ++i;
    } else {
      out.push_back(d.code_point);
      i += d.length;
    }
  }
  return out;
}

std::size_t code_point_count(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) {
    if (!continuation(static_cast<unsigned char>(c))) ++n;
  }
  return n;
}

void pop_back(std::string& s) {
  while (!s.empty() && continuation(static_cast<unsigned char>(s.back()))) s.pop_back();
  if (!s.empty()) s.pop_back();
}

void truncate(std::string& s, std::size_t max_code_points) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (continuation(static_cast<unsigned char>(s[i]))) continue;
    // Cuts where the first surplus code point starts: "aéb" with a limit of 2 is cut at byte 3,
    // leaving "aé".
    if (seen == max_code_points) {
      s.resize(i);
      return;
    }
    ++seen;
  }
}

std::string sanitize(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t n = decode_at(s, i).length;
    if (n == 0) {
      ++i;
      continue;
    }
    auto c = static_cast<unsigned char>(s[i]);
    // Only one-byte sequences need the control character test.
    if (n > 1 || (c >= 0x20 && c != 0x7F)) out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace platform::utf8
