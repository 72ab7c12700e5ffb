/*
 * Holds the size, colour format and identity of a camera's picture without touching the graphics
 * card; a raised version number marks a change.
 */
#include "platform/render/render_texture.hpp"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {
std::atomic<std::uint64_t> g_next_render_texture_id{1};
}

RenderTexture::RenderTexture(int width, int height)
    : width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192)), id_(g_next_render_texture_id++) {}

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height) {
  return std::make_shared<RenderTexture>(width, height);
}

TextureHandle RenderTexture::handle() const {
  // Masking the id to 31 bits keeps the top bit free for the mark: id 5 gives 0x80000005.
  return {kHandleBit | static_cast<std::uint32_t>(id_ & 0x7FFFFFFFu), width_, height_};
}

void RenderTexture::set_size(int width, int height) {
  width_ = std::clamp(width, 1, 8192);
  height_ = std::clamp(height, 1, 8192);
  ++version_;
}

void RenderTexture::set_low_colour(bool on) {
  if (on == low_colour_) return;
  low_colour_ = on;
  ++version_;
}

}  // namespace platform
