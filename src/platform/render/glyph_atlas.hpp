#pragma once
// Square one-channel pages that glyph bitmaps are packed into, shelf by shelf. A full page
// starts a new one. Pages are kept on the CPU, each only as far down as its shelves reach (a
// drive's glyphs fill the top fifth of one); the renderer uploads a page after it changed.
#include <cstdint>
#include <vector>

namespace platform {

class GlyphAtlas {
 public:
  struct Page {
    std::vector<std::uint8_t> pixels;  // row 0 at the top; the rows below these are empty
    std::uint64_t version = 1;
  };
  struct Slot {
    int page = 0;
    int x = 0, y = 0;
  };

  explicit GlyphAtlas(int page_size = 1024);

  int page_size() const { return page_size_; }
  // The rows of `page` that are held, from the top.
  int rows(const Page& page) const { return static_cast<int>(page.pixels.size()) / page_size_; }
  const std::vector<Page>& pages() const { return pages_; }
  // Reserves room for a w x h bitmap and copies it in (`pitch` bytes per source row).
  Slot add(int w, int h, const std::uint8_t* bitmap, int pitch);

 private:
  struct Shelf {
    int y, height, x;
  };
  void new_page();
  // Holds the last page's rows down to `row`, and a few more.
  void hold_rows(int row);

  int page_size_;
  std::vector<Page> pages_;
  std::vector<Shelf> shelves_;  // of the last page
  int next_shelf_y_ = 0;
};

}  // namespace platform
