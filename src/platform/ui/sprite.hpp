#pragma once
// A picture for images: RGBA8 pixels, rows from the top, shared between the images showing it.
// The renderer uploads the pixels once and caches its texture in `gpu`; it re-uploads when
// `version()` has moved past the version it uploaded.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/ui/texture_handle.hpp"

namespace platform {

class Sprite {
 public:
  // `rgba` holds width * height * 4 bytes; a buffer of another size is replaced by a
  // transparent one of the right size.
  Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
  // A sprite painted the first time its pixels are asked for, so that pictures nobody shows
  // (a headless run, a panel never opened) cost nothing. `paint` returns width * height * 4 bytes.
  using Painter = std::function<std::vector<std::uint8_t>()>;
  Sprite(std::string name, int width, int height, Painter paint);
  // A sprite of one colour.
  static std::shared_ptr<Sprite> solid(std::string name, int width, int height, Color32 colour);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return *shared_pixels(); }
  std::shared_ptr<const std::vector<std::uint8_t>> shared_pixels() const;
  void set_pixels(std::vector<std::uint8_t> rgba);
  // A painted sprite lets its pixels go (the renderer does so once they are on the graphics
  // card); asked for again, they are painted again. A sprite given its pixels keeps them.
  void release_pixels() const;
  std::uint64_t version() const { return version_; }
  float aspect() const { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }

  // The renderer's cache slot: texture and the pixel version it was made from.
  mutable TextureHandle gpu;
  mutable std::uint64_t gpu_version = 0;

 private:
  std::string name_;
  int width_;
  int height_;
  mutable Painter painter_;
  mutable std::shared_ptr<const std::vector<std::uint8_t>> pixels_;
  std::uint64_t version_ = 1;
};

}  // namespace platform
