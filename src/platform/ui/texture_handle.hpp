#pragma once
// A texture that the renderer owns, named by its id; the UI only carries it to the drawer.
#include <cstdint>

namespace platform {

struct TextureHandle {
  std::uint32_t id = 0;  // 0: no texture
  int width = 0;
  int height = 0;
  bool valid() const { return id != 0; }
  bool operator==(const TextureHandle&) const = default;
};

}  // namespace platform
