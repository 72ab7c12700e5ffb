#pragma once
// Base64 text (the standard alphabet, "=" padding) to bytes and back.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string base64_encode(std::string_view bytes);
// The bytes the text encodes; none when it is not Base64. Line breaks and spaces are skipped.
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace platform
