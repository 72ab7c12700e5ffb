/*
 * Hands an address to the replacement handler if one is set, otherwise to SDL, which asks the
 * system to open it.
 */
#include "platform/net/link_opener.hpp"

#include <SDL.h>

#include "platform/core/log.hpp"

namespace platform {

namespace {

std::function<bool(const std::string&)>& handler() {
  static std::function<bool(const std::string&)> h;
  return h;
}

}  // namespace

bool open_link(const std::string& url) {
  if (url.empty()) {
    log("No outside page to open: its address is not set in this build");
    return false;
  }
  // The handler's answer is final: SDL is not tried after a false.
  if (handler()) return handler()(url);
  // SDL returns 0 on success.
  if (SDL_OpenURL(url.c_str()) != 0) {
    log("Could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void set_link_handler(std::function<bool(const std::string&)> h) { handler() = std::move(h); }

}  // namespace platform
