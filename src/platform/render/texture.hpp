#pragma once
// An RGBA8 picture kept on the CPU; the renderer uploads it when first drawn and again after
// every change.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {

class Texture {
 public:
  enum class Filter { Linear, Nearest };
  enum class Wrap { Clamp, Repeat };

  Texture(int width, int height, Color32 fill = {0, 0, 0, 0});
  Texture(int width, int height, std::vector<Color32> pixels);
  static std::shared_ptr<Texture> create(int width, int height, Color32 fill = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }
  // Row 0 is the bottom row, as in the screen's coordinates.
  const std::vector<Color32>& pixels() const { return pixels_; }
  Color32 pixel(int x, int y) const;
  void set_pixel(int x, int y, Color32 c);
  void set_pixels(std::vector<Color32> pixels);

  Filter filter() const { return filter_; }
  void set_filter(Filter f);
  Wrap wrap() const { return wrap_; }
  void set_wrap(Wrap w);

  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

 private:
  int width_;
  int height_;
  std::vector<Color32> pixels_;
  Filter filter_ = Filter::Linear;
  Wrap wrap_ = Wrap::Clamp;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

}  // namespace platform
