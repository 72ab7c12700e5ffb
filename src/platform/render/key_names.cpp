#include "platform/render/key_names.hpp"

#include <SDL.h>

#include <string>

namespace platform {

// SDL's own table of names, which needs no initialised video.
bool is_key_name(std::string_view name) {
  return !name.empty() && SDL_GetKeyFromName(std::string(name).c_str()) != SDLK_UNKNOWN;
}

}  // namespace platform
