#pragma once
// Interface sprites packed into a few large textures, so that the interface draws many pictures
// in one call. Sprites are packed on pages, each inside a border of its own edge
// pixels, so that filtering at a sprite's edge reads what its own texture would have. Every
// page also holds a white patch for plain shapes. The room of a freed sprite is used again.
//
// A page's texture opens 512 rows tall and grows, 64 rows at a time, when a sprite is placed
// above its top: the driver holds every texel of a texture from its making, and a drive's
// pictures and glyphs reach row 444 of a full page's 1024. A taller texture is a new one, so that
// what was batched with the shorter one in this frame still draws from it; the shorter ones go
// at the next frame. (Opening shorter would grow the page several times in a scene's first
// frame, and the textures it outgrew, kept to the frame's end, would outweigh the rows saved.)
#include <cstdint>
#include <vector>

#include "platform/render/skyline_packer.hpp"
#include "platform/ui/rect.hpp"

namespace platform {

class SpriteAtlas {
 public:
  // Wide enough that the interface's sprites and the glyphs of its texts share one page.
  static constexpr int kPageWidth = 2048, kPageHeight = 1024;
  static constexpr int kFirstHeight = 512;  // a page's texture rows when it opens
  static constexpr int kGrowth = 64;        // rows a page's texture grows by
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
  // Rows of the texture of `slot`'s page.
  int page_height(const Slot& slot) const;
  // Frees the textures that pages outgrew before this frame.
  void begin_frame();

 private:
  struct Page {
    unsigned texture = 0;
    int height = 0;  // of the texture; the packer places on the full page's rows
    SkylinePacker packer{kPageWidth, kPageHeight};
    int live = 0;
  };

  int add_page();
  static void hold_white_patch(Page& page);
  static unsigned make_texture(int height);
  // Makes the page's texture at least `rows` tall, keeping what it holds.
  void grow(Page& page, int rows);

  std::vector<Page> pages_;
  std::vector<unsigned> outgrown_;
  unsigned copy_fbo_ = 0;
};

}  // namespace platform
