#pragma once
// UTF-8 helpers for text entry: count, cut and trim by code point, never splitting one.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf8 {

std::size_t code_point_count(std::string_view s);
// Removes the last code point; nothing on an empty string.
void pop_back(std::string& s);
// Keeps at most `max_code_points` code points.
void truncate(std::string& s, std::size_t max_code_points);
// Drops control characters (below 0x20 and DEL) and malformed bytes.
std::string sanitize(std::string_view s);

}  // namespace platform::utf8
