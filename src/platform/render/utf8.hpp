#pragma once
// UTF-8 to code points; a malformed byte becomes U+FFFD so text never stops drawing halfway.
#include <string>
#include <string_view>

namespace platform {

std::u32string decode_utf8(std::string_view s);
std::string encode_utf8(std::u32string_view s);

}  // namespace platform
