#pragma once
// Interface sprites packed into a few large textures, so that the interface draws many pictures
// in one call. Sprites are packed on pages, each inside a border of its own edge
// pixels, so that filtering at a sprite's edge reads what its own texture would have. Every
// page also holds a white patch for plain shapes. The room of a freed sprite is used again.
#include <cstdint>
#include <vector>

#include "platform/render/skyline_packer.hpp"
#include "platform/ui/rect.hpp"

namespace platform {

class SpriteAtlas {
 public:
  // Wide enough that the interface's sprites and the glyphs of its texts share one page.
  static constexpr int kPageWidth = 2048, kPageHeight = 1024;
  // Sprites wider or taller than this keep a texture of their own.
  static constexpr int kLargest = 384;

  struct Slot {
    int page = -1;
    int x = 0, y = 0, width = 0, height = 0;  // the sprite's pixels, border excluded
  };

  SpriteAtlas() = default;
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  static bool fits(int width, int height) { return width > 0 && height > 0 && width <= kLargest && height <= kLargest; }
  // Writes the sprite's rows (top first) into `slot`, placing it first if it has no place yet or
  // its size changed.
  void put(Slot& slot, int width, int height, const std::uint8_t* rgba);
  void release(Slot& slot);

  unsigned texture(const Slot& slot) const;
  // Texture coordinates of the sprite: min at its bottom left, max at its top right.
  Rect uv(const Slot& slot) const;
  // The first page and a point of its white patch, for shapes without a sprite.
  unsigned white_texture();
  Rect white_uv() const;

 private:
  struct Page {
    unsigned texture = 0;
    SkylinePacker packer{kPageWidth, kPageHeight};
    int live = 0;
  };

  int add_page();
  static void hold_white_patch(Page& page);

  std::vector<Page> pages_;
};

}  // namespace platform
