#pragma once
// Fonts through FreeType: for each style a primary face with fallbacks tried glyph by glyph.
// Glyphs are rasterised on first use at the pixel size asked for and packed into a GlyphAtlas.
#include <array>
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
  enum class Style { Regular, Bold, Italic, BoldItalic };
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

  // Face files per style, in order of preference; a style without files uses the regular ones.
  // Files that do not open are logged and skipped.
  explicit FontLibrary(const std::vector<std::string>& regular, const std::vector<std::string>& bold = {},
                       const std::vector<std::string>& italic = {}, const std::vector<std::string>& bold_italic = {});
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The game's fonts: DejaVu Sans in its four styles, with WenQuanYi Micro Hei for what they
  // lack (Chinese).
  static FontLibrary& shared();

  bool loaded() const { return !chains_[0].empty(); }
  // Sizes are clamped to 1..256 pixels.
  static int clamp_size(int pixel_size);
  const Glyph& glyph(char32_t code_point, int pixel_size, Style style = Style::Regular);
  Metrics metrics(int pixel_size);
  bool has_glyph(char32_t code_point) const;
  // The characters of a string that no face can draw, each once, in order of appearance.
  // Tags of rich text are not characters; line breaks and tabs need no glyph.
  std::vector<char32_t> missing_code_points(std::string_view utf8, bool rich = true) const;

  const GlyphAtlas& atlas() const { return atlas_; }

 private:
  struct Face;
  Face* open_face(const std::string& path);
  Face* face_for(char32_t code_point, Style style, unsigned& glyph_index) const;
  bool set_size(Face& f, int pixel_size);

  void* library_ = nullptr;  // FT_Library, kept opaque so FreeType stays out of this header
  std::vector<std::unique_ptr<Face>> faces_;
  std::array<std::vector<Face*>, 4> chains_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  GlyphAtlas atlas_;
};

}  // namespace platform
