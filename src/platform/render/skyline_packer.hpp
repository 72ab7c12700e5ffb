#pragma once
// Places rectangles on a page along its skyline: each goes where its top ends lowest, so that
// pictures and glyphs of many heights fill the page without rows left mostly empty. The room of
// a freed rectangle is used again by one about its height that fits in it.
#include <vector>

namespace platform {

class SkylinePacker {
 public:
  SkylinePacker(int width, int height);

  // Finds room for a width x height rectangle; false when the page has none.
  bool place(int width, int height, int& x, int& y);
  // Gives back the room of a rectangle placed before.
  void free(int x, int y, int width, int height);
  // Empties the page.
  void clear();

 private:
  struct Step {  // the skyline from x over width stands at y
    int x = 0, y = 0, width = 0;
  };
  struct Room {
    int x = 0, y = 0, width = 0, height = 0;
  };

  bool from_freed(int width, int height, bool near_height_only, int& x, int& y);
  void raise(std::size_t first, int x, int width, int top);

  int width_, height_;
  std::vector<Step> skyline_;
  std::vector<Room> freed_;
};

}  // namespace platform
