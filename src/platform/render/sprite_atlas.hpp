#pragma once
// Interface sprites packed into a few large textures, so that the interface draws many pictures
// in one call. Sprites sit on shelves of pages, each inside a border of its own edge
// pixels, so that filtering at a sprite's edge reads what its own texture would have. Every
// page also holds a white patch for plain shapes. A page's room is reused once none of its
// sprites is left; the room of a single freed sprite is not.
#include <cstdint>
#include <vector>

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
    int shelf_y = 0, shelf_height = 0, cursor_x = 0;
    int live = 0;
  };

  int add_page();
  bool place(Page& page, int width, int height, int& x, int& y);

  std::vector<Page> pages_;
};

}  // namespace platform
