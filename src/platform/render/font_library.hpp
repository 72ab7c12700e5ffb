#pragma once
// Fonts through FreeType: a primary face with fallbacks tried glyph by glyph. Glyphs are
// rasterised on first use at the pixel size asked for and packed into a GlyphAtlas.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/glyph_atlas.hpp"

namespace platform {

class FontLibrary {
 public:
  struct Glyph {
    bool found = false;  // false: no face has it; the primary face's missing-glyph box is used
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;  // in the atlas page, row 0 at the top
    int bearing_x = 0, bearing_y = 0;         // from the pen position to the bitmap's top left
    float advance = 0;
  };
  struct Metrics {
    float ascender = 0, descender = 0, line_height = 0;  // pixels; descender is negative
  };

  // Faces in order of preference; paths that do not open are logged and skipped.
  explicit FontLibrary(const std::vector<std::string>& font_paths);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The game's fonts: DejaVu Sans, with WenQuanYi Micro Hei for what it lacks (Chinese).
  static FontLibrary& shared();
  static std::vector<std::string> default_font_paths();

  bool loaded() const { return !faces_.empty(); }
  std::size_t face_count() const { return faces_.size(); }
  // Sizes are clamped to 1..256 pixels.
  static int clamp_size(int pixel_size);
  const Glyph& glyph(char32_t code_point, int pixel_size);
  Metrics metrics(int pixel_size);
  bool has_glyph(char32_t code_point) const;
  // The characters of a string that no face can draw, each once, in order of appearance.
  // Tags of rich text are not characters; line breaks and tabs need no glyph.
  std::vector<char32_t> missing_code_points(std::string_view utf8, bool rich = true) const;

  const GlyphAtlas& atlas() const { return atlas_; }

 private:
  struct Face;
  Face* face_for(char32_t code_point, unsigned& glyph_index) const;
  bool set_size(Face& f, int pixel_size);

  void* library_ = nullptr;  // FT_Library, kept opaque so FreeType stays out of this header
  std::vector<std::unique_ptr<Face>> faces_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  GlyphAtlas atlas_;
};

}  // namespace platform
