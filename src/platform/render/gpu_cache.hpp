#pragma once
// Graphics-card copies of meshes, textures, glyph pages and render targets, keyed by the id of
// what they copy. A copy is refreshed when its source's version moves on, and freed when it
// has not been used for a while (its source is most likely gone).
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/sprite_atlas.hpp"
#include "platform/ui/rect.hpp"

namespace platform {

class Mesh;
class Texture;
class GlyphAtlas;
class RenderTexture;
class Sprite;

class GpuCache {
 public:
  struct MeshBuffers {
    unsigned vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = 0;
    std::uint64_t last_used = 0;
    // Set when the mesh freed its arrays: the buffers cannot be made again, so they stay
    // while the mesh lives, however long it goes unseen.
    std::weak_ptr<const bool> sole_copy_of;
    bool sole_copy = false;
  };
  // A render target drawn frame after frame takes turns between two pictures: what samples it
  // in a frame gets the one finished in an earlier frame, and so never waits for the rasteriser
  // to finish the one being drawn. `fbo` and `color` are the picture drawn last.
  struct Target {
    unsigned fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool low_colour = false;
    std::uint64_t version = 0;
    std::uint64_t last_used = 0;
    std::uint64_t drawn_frame = 0;
    unsigned other_fbo = 0, other_color = 0;  // made the second frame it is drawn in
    std::uint64_t other_drawn_frame = 0;
  };

  GpuCache();
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  // Every mesh's vertices are interleaved as a CompactVertex where they fit one, else as a
  // PackedVertex.
  // Per instance, attributes 4-7 read the model matrix from this buffer, 8 the paint, 9 the
  // glow, 10-12 the normals' matrix, 13 and 14 the highlight and the reflection:
  // kInstanceFloats floats each.
  static constexpr int kInstanceFloats = 44;
  unsigned instance_buffer() const { return instance_vbo_; }

  const MeshBuffers& mesh(const Mesh& m);
  unsigned texture(const Texture& t);
  // A glyph page reads white with the glyphs' coverage as alpha.
  unsigned glyph_page(const GlyphAtlas& atlas, int page);
  const Target& render_target(const RenderTexture& rt);
  // Frees the depth of `rt`'s target; the next drawing into it makes a new one.
  void release_depth(const RenderTexture& rt);
  // The colour texture of a render target drawn before (the picture finished before this frame
  // where there is one), or 0.
  unsigned render_target_color(std::uint64_t id);
  unsigned white_texture() const { return white_; }

  // A picture for the interface: a texture and the part of it that shows the picture, `uv.min`
  // at the picture's bottom left and `uv.max` at its top right.
  // `shown`: the part of the picture (0 to 1 from its bottom left) outside which it is fully
  // transparent, with a pixel to spare for filtering; drawing may leave the rest out.
  struct Picture {
    unsigned texture = 0;
    Rect uv{{0, 0}, {1, 1}};
    Rect shown{{0, 0}, {1, 1}};
  };
  // An interface sprite, most likely on a shared page with the others; the sprite keeps its
  // handle in its own cache slot.
  Picture sprite(const Sprite& s);
  // Plain white on the sprites' first page, for shapes without a sprite.
  Picture white_picture();
  // The glyph at (x, y) of `page`, `width` x `height` pixels, copied once onto the sprites'
  // pages, so that the interface reads one texture for its pictures and its text alike. A glyph
  // that cannot go there (none at the sizes fonts are drawn at) is drawn from its glyph page.
  Picture glyph(const GlyphAtlas& atlas, int page, int x, int y, int width, int height);
  // What an interface handle names: a sprite drawn before or a render target; no texture if
  // neither.
  Picture handle_picture(std::uint32_t handle_id);

  void begin_frame() {
    ++frame_;
    atlas_.begin_frame();
  }
  // Frees what has gone unused for `frames` frames.
  void collect(std::uint64_t frames = 300);

 private:
  struct Tex {
    unsigned id = 0;
    std::uint64_t version = 0;
    std::uint64_t last_used = 0;
  };

  std::uint64_t frame_ = 1;
  unsigned instance_vbo_ = 0;
  unsigned white_ = 0;
  std::unordered_map<std::uint64_t, MeshBuffers> meshes_;
  std::unordered_map<std::uint64_t, Tex> textures_;
  std::unordered_map<std::uint64_t, Tex> pages_;  // key: atlas address ^ page
  std::unordered_map<std::uint64_t, Target> targets_;
  struct SpriteTex {
    unsigned own = 0;  // a sprite too big for the atlas
    SpriteAtlas::Slot slot;
    Rect shown{{0, 0}, {1, 1}};
    std::uint64_t version = 0;
    std::uint64_t last_used = 0;
  };
  Picture picture_of(const SpriteTex& t) const;
  static void delete_target(Target& t);

  std::unordered_map<std::uint32_t, SpriteTex> sprites_;  // by handle id
  // Glyphs on the sprites' pages, by their atlas, then page, row and column; never released,
  // as a glyph atlas never drops a glyph.
  std::unordered_map<const GlyphAtlas*, std::unordered_map<std::uint64_t, SpriteAtlas::Slot>> glyphs_;
  SpriteAtlas atlas_;
};

}  // namespace platform
