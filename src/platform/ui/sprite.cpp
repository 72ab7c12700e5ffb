/*
 * Holds a picture's pixels, either given directly or made by a painter when first asked for.
 * Pixels are shared, read-only buffers that get replaced rather than edited, so whoever holds one
 * keeps it intact after set_pixels or release_pixels.
 */
#include "platform/ui/sprite.hpp"

namespace platform {

namespace {

// Widened before multiplying, so the product is not computed in int.
std::size_t byte_count(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }

}  // namespace

Sprite::Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {
  set_pixels(std::move(rgba));
  // set_pixels has just raised the version to 2; a new sprite starts at 1.
  version_ = 1;
}

Sprite::Sprite(std::string name, int width, int height, Painter paint)
    : name_(std::move(name)),
      width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      painter_(std::move(paint)) {}

std::shared_ptr<const std::vector<std::uint8_t>> Sprite::shared_pixels() const {
  if (!pixels_ && painter_) {
    std::vector<std::uint8_t> rgba = painter_();
    if (rgba.size() != byte_count(width_, height_)) rgba.assign(byte_count(width_, height_), 0);
    pixels_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba));
  }
  return pixels_;
}

void Sprite::release_pixels() const {
  if (painter_) pixels_.reset();
}

std::shared_ptr<Sprite> Sprite::solid(std::string name, int width, int height, Color32 colour) {
  auto s = std::make_shared<Sprite>(std::move(name), width, height, std::vector<std::uint8_t>{});
  // Sized from the sprite, not the arguments, since the constructor raises sizes below 1 to 1.
  std::vector<std::uint8_t> px(byte_count(s->width(), s->height()));
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = colour.r;
    px[i + 1] = colour.g;
    px[i + 2] = colour.b;
    px[i + 3] = colour.a;
  }
  s->set_pixels(std::move(px));
  return s;
}

void Sprite::set_pixels(std::vector<std::uint8_t> rgba) {
  // With the painter kept, release_pixels would drop the new pixels and the old picture would be
  // painted again.
  painter_ = nullptr;
  if (rgba.size() != byte_count(width_, height_)) rgba.assign(byte_count(width_, height_), 0);
  pixels_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba));
  ++version_;
}

}  // namespace platform
