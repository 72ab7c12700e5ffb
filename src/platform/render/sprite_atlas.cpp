/*
 * Keeps sprites on shared page textures: a packer picks a place on the full 1024-row page, and the
 * GL texture behind it is made taller only once a place reaches past its rows. Placing, growing
 * and uploading all happen inside put(), which records the result in the caller's Slot. Texture
 * names and coordinates are worked out from that slot on request, because growth changes both. The
 * GL calls need a current context, and the texture binding is left changed.
 */
#include "platform/render/sprite_atlas.hpp"

#include <epoxy/gl.h>

#include <algorithm>

namespace platform {

namespace {
constexpr int kWhite = 4;  // the white patch's side, at the page's corner
}  // namespace

SpriteAtlas::~SpriteAtlas() {
  for (Page& p : pages_) glDeleteTextures(1, &p.texture);
  begin_frame();
  if (copy_fbo_) glDeleteFramebuffers(1, &copy_fbo_);
}

unsigned SpriteAtlas::make_texture(int height) {
  unsigned texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageWidth, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps; with only level 0 filled, the texture would be
  // incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

void SpriteAtlas::grow(Page& page, int rows) {
  // Rounds up to whole steps of 64 and stops at the full page: 530 rows give 593 / 64 * 64 = 576.
  const int height = std::min((rows + kGrowth - 1) / kGrowth * kGrowth, kPageHeight);
  if (height <= page.height) return;
  // make_texture() leaves the new texture bound, and the copy below writes into whatever is bound.
  const unsigned taller = make_texture(height);
  // The rows held so far are copied on the graphics side: sprites let their pixels go once here.
  GLint read_fbo = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_fbo);
  if (!copy_fbo_) glGenFramebuffers(1, &copy_fbo_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, copy_fbo_);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, page.texture, 0);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, kPageWidth, page.height);
  // Detached so that deleting the old texture later really frees it; an attachment to an unbound
  // framebuffer would keep it alive.
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_fbo));
  outgrown_.push_back(page.texture);
  page.texture = taller;
  page.height = height;
}

void SpriteAtlas::begin_frame() {
  for (unsigned t : outgrown_) glDeleteTextures(1, &t);
  outgrown_.clear();
}

int SpriteAtlas::add_page() {
  Page page;
  page.height = kFirstHeight;
  page.texture = make_texture(page.height);
  const std::vector<std::uint8_t> white(kWhite * kWhite * 4, 255);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhite, kWhite, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  hold_white_patch(page);
  pages_.push_back(page);
  return static_cast<int>(pages_.size()) - 1;
}

void SpriteAtlas::hold_white_patch(Page& page) {
  int x = 0, y = 0;
  page.packer.place(kWhite, kWhite, x, y);  // an empty page's first place is its corner
}

// Expects a size that fits() accepts, which an empty page can hold even with the border. A slot
// that keeps its size is overwritten in place.
void SpriteAtlas::put(Slot& slot, int width, int height, const std::uint8_t* rgba) {
  if (slot.page >= 0 && (slot.width != width || slot.height != height)) release(slot);
  if (slot.page < 0) {
    int x = 0, y = 0, page = 0;
    while (page < static_cast<int>(pages_.size()) &&
           !pages_[static_cast<std::size_t>(page)].packer.place(width + 2, height + 2, x, y)) {
      ++page;
    }
    if (page == static_cast<int>(pages_.size()))
      pages_[static_cast<std::size_t>(add_page())].packer.place(width + 2, height + 2, x, y);
    // The packer's place includes the border, the slot's does not: a 30 x 20 sprite, first on a
    // new page, gets (4, 0) beside the white patch and is stored as (5, 1).
    slot = {page, x + 1, y + 1, width, height};
    // Taken only now, since add_page() may reallocate pages_ and leave an earlier reference
    // dangling.
    Page& p = pages_[static_cast<std::size_t>(page)];
    ++p.live;
    if (y + height + 2 > p.height) grow(p, y + height + 2);
  }
  // The border repeats the sprite's edge pixels.
  const int w = width + 2, h = height + 2;
  std::vector<std::uint8_t> padded(static_cast<std::size_t>(w * h) * 4);
  for (int row = 0; row < h; ++row) {
    // For 20 rows, padded rows 0 and 1 both read row 0, and rows 20 and 21 both read row 19.
    const int src_row = std::clamp(row - 1, 0, height - 1);
    for (int col = 0; col < w; ++col) {
      const int src_col = std::clamp(col - 1, 0, width - 1);
      std::copy_n(
          rgba + (static_cast<std::size_t>(src_row) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(src_col)) *
                     4,
          4,
          &padded[(static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col)) * 4]);
    }
  }
  glBindTexture(GL_TEXTURE_2D, texture(slot));
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x - 1, slot.y - 1, w, h, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
}

void SpriteAtlas::release(Slot& slot) {
  if (slot.page < 0 || slot.page >= static_cast<int>(pages_.size())) return;
  Page& page = pages_[static_cast<std::size_t>(slot.page)];
  // The last sprite to go resets the whole packer, which also recovers rows lost in reused rooms.
  // The patch's pixels are still in the texture, so only its place is taken again.
  if (--page.live == 0) {
    page.packer.clear();
    hold_white_patch(page);
  } else {
    page.packer.free(slot.x - 1, slot.y - 1, slot.width + 2, slot.height + 2);
  }
  slot = {};
}

unsigned SpriteAtlas::texture(const Slot& slot) const {
  return slot.page >= 0 && slot.page < static_cast<int>(pages_.size())
             ? pages_[static_cast<std::size_t>(slot.page)].texture
             : 0;
}

int SpriteAtlas::page_height(const Slot& slot) const {
  // The fallback for a slot without a page is nonzero, so uv() never divides by zero.
  return slot.page >= 0 && slot.page < static_cast<int>(pages_.size())
             ? pages_[static_cast<std::size_t>(slot.page)].height
             : kPageHeight;
}

Rect SpriteAtlas::uv(const Slot& slot) const {
  const auto w = static_cast<float>(kPageWidth), h = static_cast<float>(page_height(slot));
  // Row 0 of the sprite, its top, went to the page's row slot.y.
  return {{static_cast<float>(slot.x) / w, static_cast<float>(slot.y + slot.height) / h},
          {static_cast<float>(slot.x + slot.width) / w, static_cast<float>(slot.y) / h}};
}

unsigned SpriteAtlas::white_texture() {
  if (pages_.empty()) add_page();
  return pages_.front().texture;
}

Rect SpriteAtlas::white_uv() const {
  // Both corners are the patch's centre, 2 texels in, so linear filtering blends only white. The v
  // changes when the first page grows (2/512, then 2/576), so fetch it afresh along with the
  // texture.
  const float c = static_cast<float>(kWhite) * 0.5f;
  const int height = pages_.empty() ? kFirstHeight : pages_.front().height;
  const float u = c / static_cast<float>(kPageWidth), v = c / static_cast<float>(height);
  return {{u, v}, {u, v}};
}

}  // namespace platform
