/*
 * Stores a picture row by row in one array and marks its changes. Both constructors draw an id
 * from a shared atomic counter, and a write raises `version_`, so whoever holds a copy of the
 * pixels can tell from the two numbers whether it is stale.
 */
#include "platform/render/texture.hpp"

#include <atomic>

namespace platform {

namespace {
std::atomic<std::uint64_t> g_next_texture_id{1};
int at_least_one(int v) { return v > 0 ? v : 1; }
}  // namespace

// The size is raised to at least one first, and `pixels_` is declared after both sides, so its
// length uses the corrected values.
Texture::Texture(int width, int height, Color32 fill)
    : width_(at_least_one(width)),
      height_(at_least_one(height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill),
      id_(g_next_texture_id++) {}

Texture::Texture(int width, int height, std::vector<Color32> pixels) : Texture(width, height) {
  set_pixels(std::move(pixels));
}

std::shared_ptr<Texture> Texture::create(int width, int height, Color32 fill) {
  return std::make_shared<Texture>(width, height, fill);
}

Color32 Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // In a texture 4 wide, pixel (1, 2) is at 2 * 4 + 1 = 9.
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Texture::set_pixel(int x, int y, Color32 c) {
  // A write outside the picture leaves the version alone, so it causes no new upload.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = c;
  ++version_;
}

void Texture::set_pixels(std::vector<Color32> pixels) {
  // A wrong-sized array keeps what fits and leaves the rest transparent.
  pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32{0, 0, 0, 0});
  pixels_ = std::move(pixels);
  ++version_;
}

void Texture::set_filter(Filter f) {
  filter_ = f;
  ++version_;
}

void Texture::set_wrap(Wrap w) {
  wrap_ = w;
  ++version_;
}

}  // namespace platform
