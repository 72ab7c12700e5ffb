#pragma once
// Opens an outside page (a store page, a video channel) in the system's browser.
#include <string>

namespace platform {

// False when the address is empty or the system could not open it; the reason is logged.
bool open_link(const std::string& url);

}  // namespace platform
