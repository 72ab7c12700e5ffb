#include "platform/render/glyph_atlas.hpp"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
constexpr int kPad = 1;  // keeps neighbours from bleeding into each other when filtered
}

GlyphAtlas::GlyphAtlas(int page_size) : page_size_(std::max(page_size, 64)) { new_page(); }

void GlyphAtlas::new_page() {
  pages_.emplace_back();
  shelves_.clear();
  next_shelf_y_ = kPad;
}

void GlyphAtlas::hold_rows(int row) {
  constexpr int kStep = 64;
  Page& page = pages_.back();
  if (row < rows(page)) return;
  const int held = std::min((row / kStep + 1) * kStep, page_size_);
  page.pixels.resize(static_cast<std::size_t>(held) * static_cast<std::size_t>(page_size_), 0);
}

GlyphAtlas::Slot GlyphAtlas::add(int w, int h, const std::uint8_t* bitmap, int pitch) {
  w = std::clamp(w, 0, page_size_ - 2 * kPad);
  h = std::clamp(h, 0, page_size_ - 2 * kPad);
  Shelf* shelf = nullptr;
  for (Shelf& s : shelves_) {
    // A shelf takes glyphs up to its own height and not much smaller, so that space is not wasted.
    if (h <= s.height && h * 10 >= s.height * 7 && s.x + w + kPad <= page_size_) {
      shelf = &s;
      break;
    }
  }
  if (!shelf) {
    if (next_shelf_y_ + h + kPad > page_size_) new_page();
    shelves_.push_back({next_shelf_y_, h, kPad});
    next_shelf_y_ += h + kPad;
    shelf = &shelves_.back();
  }
  Slot slot{static_cast<int>(pages_.size()) - 1, shelf->x, shelf->y};
  shelf->x += w + kPad;
  // With the empty row under the shelf, which filtering at the glyphs' lower edge reads.
  hold_rows(shelf->y + shelf->height);
  Page& page = pages_.back();
  for (int row = 0; row < h && bitmap; ++row) {
    std::memcpy(&page.pixels[static_cast<std::size_t>(slot.y + row) * static_cast<std::size_t>(page_size_) +
                             static_cast<std::size_t>(slot.x)],
                bitmap + static_cast<std::ptrdiff_t>(row) * pitch, static_cast<std::size_t>(w));
  }
  ++page.version;
  return slot;
}

}  // namespace platform
