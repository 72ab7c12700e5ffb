/*
 * Keeps OpenGL copies of CPU-side meshes, textures, sprites, glyphs and render targets, and hands
 * out the GL names to draw with. A lookup finds or creates the map entry for its source, stamps it
 * with the current frame, and uploads only when the stored version differs from the source's.
 * Sprites and glyphs that fit are placed on the shared pages of one SpriteAtlas, larger ones get
 * textures of their own. Render targets alternate between two pictures from their second drawn
 * frame on. The frame counter set by begin_frame ties it together: it decides which picture is
 * sampled and what collect frees. The GL context must be current throughout, construction and
 * destruction included.
 */
#include "platform/render/gpu_cache.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/render/glyph_atlas.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/packed_vertex.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/render/texture.hpp"
#include "platform/ui/sprite.hpp"

namespace platform {

namespace {
// Shared by all caches in the process, which keeps the ids of two caches apart.
std::uint32_t g_next_sprite_handle = 1;

// The part of a picture (rows from the top) that is not fully transparent, grown by a pixel
// for filtering, as fractions from its bottom left; empty if nothing shows.
Rect shown_part(int width, int height, const std::vector<std::uint8_t>& rgba) {
  // The box starts inside out, so the first visible pixel sets all four sides, and x1 still at -1
  // after the scan means none was found.
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 + 3] ==
          0) {
        continue;
      }
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return {{0, 0}, {0, 0}};
  x0 = std::max(x0 - 1, 0);
  y0 = std::max(y0 - 1, 0);
  // One of the two steps makes the end exclusive, the other is the filtering margin. With width 10
  // and visible columns 3 to 5, x0 becomes 2 and x1 becomes 7, giving 0.2 to 0.7.
  x1 = std::min(x1 + 2, width);
  y1 = std::min(y1 + 2, height);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  // Rows count down from the top but the result counts up from the bottom, so y1 gives the lower
  // edge. With height 10 and visible rows 0 and 1, y0 is 0 and y1 is 3, giving 0.7 to 1.
  return {{static_cast<float>(x0) / w, static_cast<float>(height - y1) / h},
          {static_cast<float>(x1) / w, static_cast<float>(height - y0) / h}};
}
// GL takes the attribute offset in a pointer parameter and reads it as bytes into the bound array
// buffer.
void* byte_offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }  // NOLINT

// What a missing normal, coordinate or colour of a vertex reads as.
Vec3 normal_of(const Mesh& m, std::size_t i) { return i < m.normals().size() ? m.normals()[i] : Vec3{0, 1, 0}; }
Vec2 uv_of(const Mesh& m, std::size_t i) { return i < m.uvs().size() ? m.uvs()[i] : Vec2{}; }
Color color_of(const Mesh& m, std::size_t i) { return i < m.colors().size() ? m.colors()[i] : Color::white(); }

// One vertex that does not fit moves the whole mesh to the wider layout, since a buffer has a
// single stride. Missing coordinates and colours are tested as the defaults that would be uploaded
// for them.
bool fits_compact(const Mesh& m) {
  for (std::size_t i = 0; i < m.vertex_count(); ++i) {
    if (!fits_compact(uv_of(m, i), color_of(m, i))) return false;
  }
  return true;
}

// Into the bound array buffer, with the bound vertex array reading it. Integer coordinates and
// colours read as 0-1; the flag is ignored for floats.
template <typename Vertex>
void upload_vertices(const Mesh& m, Vertex (*pack)(Vec3, Vec3, Vec2, Color), GLenum uv_type, GLenum color_type) {
  std::vector<Vertex> data(m.vertex_count());
  for (std::size_t i = 0; i < data.size(); ++i) {
    data[i] = pack(m.positions()[i], normal_of(m, i), uv_of(m, i), color_of(m, i));
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(Vertex)), data.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, byte_offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  // The normal is packed into 32 bits; normalising maps its signed integers to -1..1.
  glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, byte_offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, uv_type, GL_TRUE, stride, byte_offset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, color_type, GL_TRUE, stride, byte_offset(offsetof(Vertex, color)));
}
}  // namespace

GpuCache::GpuCache() {
  glGenBuffers(1, &instance_vbo_);
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const std::uint8_t px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Runs while the members, atlas_ among them, still exist. Sprites on shared pages have no texture
// of their own to delete here.
GpuCache::~GpuCache() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& [id, t] : pages_) glDeleteTextures(1, &t.id);
  for (auto& [id, t] : sprites_) {
    if (t.own) glDeleteTextures(1, &t.own);
  }
  for (auto& [id, t] : targets_) delete_target(t);
  glDeleteBuffers(1, &instance_vbo_);
  glDeleteTextures(1, &white_);
}

// The reference points into the map: it survives later insertions but not the erasing of its entry
// in collect.
const GpuCache::MeshBuffers& GpuCache::mesh(const Mesh& m) {
  MeshBuffers& b = meshes_[m.id()];
  // Stamped before the version check, so that plain use without an upload also keeps the entry
  // alive.
  b.last_used = frame_;
  if (b.version == m.version()) return b;
  if (!b.vao) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ibo);
  }
  // Bound first because the attribute setup and the index buffer binding below are recorded in the
  // vertex array.
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  // Nearly every mesh fits the compact layout; the rest keep the wider one.
  if (fits_compact(m)) {
    upload_vertices<CompactVertex>(m, pack_compact_vertex, GL_UNSIGNED_SHORT, GL_UNSIGNED_BYTE);
  } else {
    upload_vertices<PackedVertex>(m, pack_vertex, GL_FLOAT, GL_HALF_FLOAT);
  }
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  // A divisor of 1 advances these attributes once per instance instead of once per vertex. Their
  // pointers are not set here, so drawing code has to point them into the instance buffer. Eleven
  // attributes of four floats make up the 44 of kInstanceFloats.
  for (GLuint k = 4; k <= 14; ++k) {
    glEnableVertexAttribArray(k);
    glVertexAttribDivisor(k, 1);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices().size() * sizeof(std::uint32_t)),
               m.indices().data(), GL_STATIC_DRAW);
  // Unbound before anything else binds an index buffer, which would otherwise replace this mesh's.
  glBindVertexArray(0);
  b.version = m.version();
  // Must follow both uploads, which read the arrays freed here. From then on collect goes by the
  // mesh's life instead of the entry's age.
  if (m.frees_arrays_once_uploaded()) {
    b.sole_copy = true;
    b.sole_copy_of = m.life();
    // Every mesh is made as a changeable object and only handed round as const.
    const_cast<Mesh&>(m).free_arrays();  // NOLINT(cppcoreguidelines-pro-type-const-cast)
  }
  return b;
}

unsigned GpuCache::texture(const Texture& t) {
  Tex& e = textures_[t.id()];
  e.last_used = frame_;
  // A hit returns without binding anything, while an upload leaves this texture bound, so callers
  // have to bind the result themselves.
  if (e.version == t.version()) return e.id;
  if (!e.id) glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
  // Only level 0 is uploaded, so the minifying filter must not ask for mipmaps, as GL's default
  // does.
  GLint filter = t.filter() == Texture::Filter::Linear ? GL_LINEAR : GL_NEAREST;
  GLint wrap = t.wrap() == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  e.version = t.version();
  return e.id;
}

GpuCache::Picture GpuCache::sprite(const Sprite& s) {
  // An unknown id, be it unset, from another cache or dropped by collect, leads to a new entry and
  // a new handle written into the sprite.
  auto it = s.gpu.valid() ? sprites_.find(s.gpu.id) : sprites_.end();
  if (it == sprites_.end()) {
    // Handles count up and are never reused, so a stale slot from another renderer cannot
    // name one of this renderer's textures.
    std::uint32_t id = g_next_sprite_handle++ & 0x7FFFFFFFu;
    it = sprites_.emplace(id, SpriteTex{}).first;
    s.gpu = {id, s.width(), s.height()};
    s.gpu_version = 0;
  }
  SpriteTex& e = it->second;
  e.last_used = frame_;
  // Both the version noted in the sprite and the one in the entry must be current; if either lags,
  // the picture is uploaded again.
  if (s.gpu_version == s.version() && e.version == s.version()) return picture_of(e);
  if (SpriteAtlas::fits(s.width(), s.height())) {
    // A sprite can change size between versions, so each branch gives up what the other may have
    // left: here the own texture, below the atlas slot.
    if (e.own) glDeleteTextures(1, &e.own);
    e.own = 0;
    atlas_.put(e.slot, s.width(), s.height(), s.pixels().data());
  } else {
    atlas_.release(e.slot);
    if (!e.own) glGenTextures(1, &e.own);
    glBindTexture(GL_TEXTURE_2D, e.own);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.width(), s.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, s.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // shown_part reads four bytes for each pixel, so it runs only when the array has exactly that
  // size; otherwise the whole picture counts as visible.
  e.shown = s.pixels().size() == static_cast<std::size_t>(s.width()) * static_cast<std::size_t>(s.height()) * 4
                ? shown_part(s.width(), s.height(), s.pixels())
                : Rect{{0, 0}, {1, 1}};
  e.version = s.version();
  s.gpu_version = s.version();
  s.gpu.width = s.width();
  s.gpu.height = s.height();
  // Comes last, after the upload and shown_part have read the pixels.
  s.release_pixels();
  return picture_of(e);
}

GpuCache::Picture GpuCache::picture_of(const SpriteTex& t) const {
  // Row 0 of a sprite is its top.
  if (t.own) return {t.own, {{0, 1}, {1, 0}}, t.shown};
  return {atlas_.texture(t.slot), atlas_.uv(t.slot), t.shown};
}

GpuCache::Picture GpuCache::white_picture() { return {atlas_.white_texture(), atlas_.white_uv()}; }

// The handle bit tells targets from sprites, and the remaining bits are the target's id. Target
// coordinates are upright because a framebuffer's first row is its bottom. Nothing is uploaded
// here, as only the id is at hand; the lookup just keeps the entry from ageing.
GpuCache::Picture GpuCache::handle_picture(std::uint32_t handle_id) {
  if (handle_id & RenderTexture::kHandleBit)
    return {render_target_color(handle_id & ~RenderTexture::kHandleBit), {{0, 0}, {1, 1}}};
  auto it = sprites_.find(handle_id);
  if (it == sprites_.end()) return {0, {}};
  it->second.last_used = frame_;
  return picture_of(it->second);
}

unsigned GpuCache::glyph_page(const GlyphAtlas& atlas, int page) {
  if (page < 0 || page >= static_cast<int>(atlas.pages().size())) return white_;
  const GlyphAtlas::Page& p = atlas.pages()[static_cast<std::size_t>(page)];
  std::uint64_t key = reinterpret_cast<std::uintptr_t>(&atlas) ^ static_cast<std::uint64_t>(page);
  Tex& e = pages_[key];
  e.last_used = frame_;
  // Page versions start at 1 and a new entry holds 0, so the first request always goes on to the
  // upload.
  if (e.version == p.version) return e.id;
  const int size = atlas.page_size();
  if (!e.id) {
    glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    // Full-size storage is set up once; later versions only overwrite the held rows.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    // Red, green and blue read as one and alpha reads the stored red channel, so a one-byte page
    // samples like a white sprite.
    const GLint white_coverage[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white_coverage);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glBindTexture(GL_TEXTURE_2D, e.id);
  // Rows are one byte per pixel and tightly packed. With GL's default alignment of 4, a page 66
  // pixels wide would be read as 68 bytes per row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The rows below the page's held ones are empty, as the new texture is.
  const int rows = atlas.rows(p);
  if (rows > 0) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size, rows, GL_RED, GL_UNSIGNED_BYTE, p.pixels.data());
  e.version = p.version;
  return e.id;
}

GpuCache::Picture GpuCache::glyph(const GlyphAtlas& atlas, int page, int x, int y, int width, int height) {
  const int size = atlas.page_size();
  // The glyph goes over with the empty pixel the glyph atlas keeps around it, so that filtering
  // at its edge reads what it read on the glyph page.
  const int w = width + 2, h = height + 2;
  // Checks the glyph together with its border, as the copy reads rows y - 1 to y + height and
  // columns x - 1 to x + width. A 10 x 12 glyph at (1, 1) reads rows 0 to 13 and needs 14 rows
  // held.
  const bool inside = page >= 0 && page < static_cast<int>(atlas.pages().size()) && x >= 1 && y >= 1 &&
                      x + width + 1 <= size &&
                      y + height + 1 <= atlas.rows(atlas.pages()[static_cast<std::size_t>(page)]);
  if (!inside || !SpriteAtlas::fits(w, h)) {
    const auto s = static_cast<float>(size);
    return {glyph_page(atlas, page),
            {{static_cast<float>(x) / s, static_cast<float>(y + height) / s},
             {static_cast<float>(x + width) / s, static_cast<float>(y) / s}}};
  }
  // Column in the low 20 bits, row in the next 20, page above them, so keys stay distinct while x
  // and y are below 1048576.
  const std::uint64_t key =
      (static_cast<std::uint64_t>(page) << 40) | (static_cast<std::uint64_t>(y) << 20) | static_cast<std::uint64_t>(x);
  SpriteAtlas::Slot& slot = glyphs_[&atlas][key];
  // A negative page marks a slot not filled yet. Once filled, the glyph is not copied again, even
  // when its page gets a new version.
  if (slot.page < 0) {
    const std::vector<std::uint8_t>& pixels = atlas.pages()[static_cast<std::size_t>(page)].pixels;
    // Starts as opaque white, and the loop replaces only each fourth byte, the alpha, with the
    // coverage.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h) * 4, 255);
    for (int row = 0; row < h; ++row) {
      for (int col = 0; col < w; ++col) {
        rgba[(static_cast<std::size_t>(row * w + col)) * 4 + 3] =
            pixels[static_cast<std::size_t>(y - 1 + row) * static_cast<std::size_t>(size) +
                   static_cast<std::size_t>(x - 1 + col)];
      }
    }
    atlas_.put(slot, w, h, rgba.data());
  }
  // Without the empty pixel around it.
  return {atlas_.texture(slot), atlas_.uv({slot.page, slot.x + 1, slot.y + 1, width, height})};
}

namespace {
// 16-bit colour pictures are drawable from OpenGL 4.1, or where the extension that brought them
// is offered.
bool low_colour_drawable() {
  // Asked once, on the first call, and the answer is kept for the rest of the process.
  static const bool drawable = epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility");
  return drawable;
}

// The depth is shared by both pictures and attached to the one about to be drawn.
void attach_depth(GpuCache::Target& t) {
  // No depth exists on the first drawing or after release_depth. New storage has undefined
  // contents, so it is cleared, which can only happen once it is attached to the bound
  // framebuffer. That framebuffer stays bound for the caller to draw into.
  const bool fresh = t.depth == 0;
  if (fresh) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width, t.height);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (fresh) glClear(GL_DEPTH_BUFFER_BIT);
}

// A framebuffer with a fresh colour texture of the target's size, cleared; the depth is
// attached when it is drawn into.
void make_picture(const GpuCache::Target& t, unsigned& fbo, unsigned& color) {
  // Framebuffer and texture are made together, so testing one covers both.
  if (!fbo) {
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &color);
  }
  glBindTexture(GL_TEXTURE_2D, color);
  // The 16-bit format stores no alpha, so it samples as opaque despite the transparent clear
  // below.
  if (t.low_colour) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, t.width, t.height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, nullptr);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
}
}  // namespace

void GpuCache::delete_target(Target& t) {
  for (unsigned fbo : {t.fbo, t.other_fbo}) {
    if (fbo) glDeleteFramebuffers(1, &fbo);
  }
  for (unsigned color : {t.color, t.other_color}) {
    if (color) glDeleteTextures(1, &color);
  }
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  // Zeroes the names and frame numbers, so that render_target can rebuild in the same entry.
  t = Target{};
}

const GpuCache::Target& GpuCache::render_target(const RenderTexture& rt) {
  Target& t = targets_[rt.id()];
  // Comes before the stamp below, because delete_target also resets last_used.
  if (t.fbo && t.version != rt.version()) delete_target(t);
  t.last_used = frame_;
  if (!t.fbo) {
    t.width = rt.width();
    t.height = rt.height();
    t.low_colour = rt.low_colour() && low_colour_drawable();
    t.version = rt.version();
    make_picture(t, t.fbo, t.color);
  } else if (t.drawn_frame < frame_) {
    // Drawn again in a later frame: the picture drawn last is left for what samples it.
    if (!t.other_fbo) make_picture(t, t.other_fbo, t.other_color);
    std::swap(t.fbo, t.other_fbo);
    std::swap(t.color, t.other_color);
    std::swap(t.drawn_frame, t.other_drawn_frame);
  }
  // After the swap, so that the depth lands on the framebuffer about to be drawn.
  attach_depth(t);
  t.drawn_frame = frame_;
  return t;
}

void GpuCache::release_depth(const RenderTexture& rt) {
  auto it = targets_.find(rt.id());
  if (it == targets_.end() || !it->second.depth) return;
  Target& t = it->second;
  // Taken off the framebuffers first: an attached buffer would outlive its deletion.
  for (unsigned fbo : {t.fbo, t.other_fbo}) {
    if (!fbo) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
  }
  glDeleteRenderbuffers(1, &t.depth);
  // Zero makes attach_depth create and clear a new buffer at the next drawing.
  t.depth = 0;
}

unsigned GpuCache::render_target_color(std::uint64_t id) {
  auto it = targets_.find(id);
  if (it == targets_.end()) return 0;
  Target& t = it->second;
  t.last_used = frame_;
  // While this frame's picture is being drawn, the other one is the finished one. Frames count
  // from 1, so 0 means there is no earlier picture and the current one has to do. If the target
  // was not drawn this frame, `color` is already the latest finished picture.
  if (t.drawn_frame == frame_ && t.other_drawn_frame != 0) return t.other_color;
  return t.color;
}

void GpuCache::collect(std::uint64_t frames) {
  // With 300 frames, something last used in frame 10 stays through frame 310 and goes in frame
  // 311.
  auto stale = [&](std::uint64_t last) { return last + frames < frame_; };
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    const MeshBuffers& b = it->second;
    if (b.sole_copy ? b.sole_copy_of.expired() : stale(b.last_used)) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (stale(it->second.last_used)) {
      if (it->second.own) glDeleteTextures(1, &it->second.own);
      // The slot is handed back before the erase destroys it, freeing its room on the page for
      // other pictures.
      atlas_.release(it->second.slot);
      it = sprites_.erase(it);
    } else {
      ++it;
    }
  }
  // Both maps hold the same entry type, so one loop serves textures and glyph pages.
  for (auto* map : {&textures_, &pages_}) {
    for (auto it = map->begin(); it != map->end();) {
      if (stale(it->second.last_used)) {
        glDeleteTextures(1, &it->second.id);
        it = map->erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (stale(it->second.last_used)) {
      delete_target(it->second);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
