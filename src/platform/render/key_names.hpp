#pragma once
// The names keyboard keys go by, as the window reports them to Input ("W", "Up", "Escape",
// "Left Shift"; case is ignored).
#include <string_view>

namespace platform {

bool is_key_name(std::string_view name);

}  // namespace platform
