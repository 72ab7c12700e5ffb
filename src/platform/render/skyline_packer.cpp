#include "platform/render/skyline_packer.hpp"

#include <algorithm>

namespace platform {

namespace {
// A freed room first takes rectangles up to a quarter (and a pixel) shorter than itself.
bool near_height(int room, int height) { return room >= height && room <= height + height / 4 + 1; }
}  // namespace

SkylinePacker::SkylinePacker(int width, int height) : width_(width), height_(height) { clear(); }

void SkylinePacker::clear() {
  skyline_.assign(1, Step{0, 0, width_});
  freed_.clear();
}

bool SkylinePacker::place(int width, int height, int& x, int& y) {
  if (width <= 0 || height <= 0 || width > width_ || height > height_) return false;
  if (from_freed(width, height, true, x, y)) return true;
  std::size_t best = skyline_.size();
  int best_top = 0, best_y = 0;
  for (std::size_t i = 0; i < skyline_.size() && skyline_[i].x + width <= width_; ++i) {
    // The rectangle rests on the highest step under it.
    int rest = 0;
    for (std::size_t j = i; j < skyline_.size() && skyline_[j].x < skyline_[i].x + width; ++j) {
      rest = std::max(rest, skyline_[j].y);
    }
    if (rest + height > height_) continue;
    if (best == skyline_.size() || rest + height < best_top) {
      best = i;
      best_top = rest + height;
      best_y = rest;
    }
  }
  if (best == skyline_.size()) return from_freed(width, height, false, x, y);
  x = skyline_[best].x;
  y = best_y;
  raise(best, x, width, best_top);
  return true;
}

void SkylinePacker::raise(std::size_t first, int x, int width, int top) {
  const int end = x + width;
  std::size_t last = first;
  while (last < skyline_.size() && skyline_[last].x + skyline_[last].width <= end) ++last;
  // A step the rectangle covers only in part keeps what sticks out beyond it.
  if (last < skyline_.size() && skyline_[last].x < end) {
    Step& s = skyline_[last];
    s.width -= end - s.x;
    s.x = end;
  }
  skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(first),
                 skyline_.begin() + static_cast<std::ptrdiff_t>(last));
  skyline_.insert(skyline_.begin() + static_cast<std::ptrdiff_t>(first), Step{x, top, width});
  // Neighbours at the same height become one step.
  for (std::size_t i = first > 0 ? first - 1 : 0; i + 1 < skyline_.size() && i <= first + 1;) {
    if (skyline_[i].y == skyline_[i + 1].y) {
      skyline_[i].width += skyline_[i + 1].width;
      skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else {
      ++i;
    }
  }
}

bool SkylinePacker::from_freed(int width, int height, bool near_height_only, int& x, int& y) {
  Room* best = nullptr;
  for (Room& r : freed_) {
    if (r.width >= width && r.height >= height && (!near_height_only || near_height(r.height, height)) &&
        (!best || r.width * r.height < best->width * best->height)) {
      best = &r;
    }
  }
  if (!best) return false;
  x = best->x;
  y = best->y;
  // What is left beside the rectangle stays free; the rows under it within the room are lost
  // until the page is emptied.
  best->x += width;
  best->width -= width;
  if (best->width == 0) {
    *best = freed_.back();
    freed_.pop_back();
  }
  return true;
}

void SkylinePacker::free(int x, int y, int width, int height) {
  if (width > 0 && height > 0) freed_.push_back({x, y, width, height});
}

}  // namespace platform
