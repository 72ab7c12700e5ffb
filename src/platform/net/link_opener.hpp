#pragma once
// Opens an outside page (a store page, a video channel) in the system's browser.
#include <functional>
#include <string>

namespace platform {

// False when the address is empty or the system could not open it; the reason is logged.
bool open_link(const std::string& url);

// While set, every address open_link is given goes to `handler` instead of the browser, and its
// answer is returned: tests see which page a control opens. Empty: the browser again.
void set_link_handler(std::function<bool(const std::string&)> handler);

}  // namespace platform
