#pragma once
// An RGBA8 picture in memory, row 0 at the top (as a PNG stores it), with PNG reading and
// writing through libpng.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  bool empty() const { return width <= 0 || height <= 0; }
  Color32 at(int x, int y) const;

  // False, with the reason in `error` when given, if the file cannot be written.
  bool save_png(const std::string& path, std::string* error = nullptr) const;
  // An empty bitmap, with the reason in `error`, if the file is missing or not a PNG.
  static Bitmap load_png(const std::string& path, std::string* error = nullptr);
  // Pixels of two pictures of the same size whose channels differ by more than `tolerance`;
  // every pixel when the sizes differ.
  std::size_t count_differing_pixels(const Bitmap& other, int tolerance) const;
};

}  // namespace platform
