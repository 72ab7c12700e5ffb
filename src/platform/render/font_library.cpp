/*
 * Turns characters into bitmaps in an atlas, rendering each combination of character, size and
 * style once through FreeType and answering repeats from a map. The constructor opens the font
 * files and builds one fallback chain per style. faces_ owns the faces while the chains hold plain
 * pointers to them, so a file listed for several styles is opened once and shared. Because a
 * shared face keeps the size last set on it, both glyph() and metrics() go through set_size before
 * reading from it.
 */
#include "platform/render/font_library.hpp"

#include <fcntl.h>
#include <ft2build.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/ui/rich_text.hpp"
#include "platform/ui/utf8.hpp"

namespace platform {

// A face reads its file through a stream of its own rather than a mapping of the whole file:
// FreeType then copies in the tables it keeps and reads each glyph when it is first drawn, where
// a mapping would keep every page it touched in memory for the run (the Chinese face's lookups
// touch most of its 5 MB).
struct FontLibrary::Face {
  FT_Face face = nullptr;
  // Zero means no size set yet; clamped sizes start at 1, so the first set_size call reaches
  // FreeType.
  int size = 0;
  std::string path;
  // FreeType keeps the address of this record, so a Face must not move; faces_ therefore holds it
  // by unique_ptr.
  FT_StreamRec stream{};
  int fd = -1;
  ~Face() {
    // The face goes before its descriptor, since it reads through that descriptor while it lives.
    if (face) FT_Done_Face(face);
    if (fd >= 0) ::close(fd);
  }
};

namespace {
unsigned long read_file(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  const int fd = static_cast<int>(stream->descriptor.value);
  if (count == 0) return offset <= stream->size ? 0 : 1;  // a seek: 0 when it lands in the file
  unsigned long done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
    // End of file or an error ends the loop, and FreeType sees the short count as a failed read.
    if (n <= 0) break;
    done += static_cast<unsigned long>(n);
  }
  return done;
}
}  // namespace

FontLibrary::FontLibrary(const std::vector<std::string>& regular, const std::vector<std::string>& bold,
                         const std::vector<std::string>& italic, const std::vector<std::string>& bold_italic) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    log("fonts: FreeType could not start");
    return;
  }
  library_ = lib;
  // Same order as Style, whose value indexes chains_.
  const std::vector<std::string>* lists[4] = {&regular, &bold, &italic, &bold_italic};
  for (std::size_t s = 0; s < 4; ++s) {
    for (const std::string& path : *lists[s]) {
      if (Face* f = open_face(path)) chains_[s].push_back(f);
    }
  }
  for (std::size_t s = 1; s < 4; ++s) {
    if (chains_[s].empty()) chains_[s] = chains_[0];
  }
}

FontLibrary::~FontLibrary() {
  // Faces must be released while the library exists: FT_Done_FreeType destroys those left, and
  // ~Face would then free them again.
  faces_.clear();
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

FontLibrary::Face* FontLibrary::open_face(const std::string& path) {
  for (auto& f : faces_) {
    if (f->path == path) return f.get();
  }
  auto f = std::make_unique<Face>();
  f->path = path;
  f->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (f->fd < 0 || ::fstat(f->fd, &st) != 0) {
    log("fonts: cannot open " + path);
    return nullptr;
  }
  f->stream.size = static_cast<unsigned long>(st.st_size);
  f->stream.descriptor.value = f->fd;
  f->stream.read = read_file;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = &f->stream;
  if (FT_Open_Face(static_cast<FT_Library>(library_), &args, 0, &f->face) != 0) {
    // Null keeps ~Face from releasing a face that never opened; the descriptor is still closed.
    f->face = nullptr;  // FreeType has let the stream go
    log("fonts: cannot open " + path);
    return nullptr;
  }
  faces_.push_back(std::move(f));
  return faces_.back().get();
}

FontLibrary& FontLibrary::shared() {
  static const std::string dir = "/usr/share/fonts/truetype/";
  static const std::string cjk = dir + "wqy/wqy-microhei.ttc";
  static FontLibrary library({dir + "dejavu/DejaVuSans.ttf", cjk}, {dir + "dejavu/DejaVuSans-Bold.ttf", cjk},
                             {dir + "dejavu/DejaVuSans-Oblique.ttf", cjk},
                             {dir + "dejavu/DejaVuSans-BoldOblique.ttf", cjk});
  return library;
}

int FontLibrary::clamp_size(int pixel_size) { return std::clamp(pixel_size, 1, 256); }

// Index 0 is FreeType's missing glyph. When no face has the character, the chain's first face is
// returned with index 0, so its placeholder box gets drawn; null means the chain is empty.
FontLibrary::Face* FontLibrary::face_for(char32_t cp, Style style, unsigned& glyph_index) const {
  const std::vector<Face*>& chain = chains_[static_cast<std::size_t>(style)];
  for (Face* f : chain) {
    glyph_index = FT_Get_Char_Index(f->face, cp);
    if (glyph_index != 0) return f;
  }
  glyph_index = 0;
  return chain.empty() ? nullptr : chain.front();
}

// Asks the regular chain only, so a character lacking just in another style still counts as
// present.
bool FontLibrary::has_glyph(char32_t cp) const {
  unsigned index = 0;
  face_for(cp, Style::Regular, index);
  return index != 0;
}

bool FontLibrary::set_size(Face& f, int pixel_size) {
  if (f.size == pixel_size) return true;
  if (FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixel_size)) != 0) return false;
  f.size = pixel_size;
  return true;
}

const FontLibrary::Glyph& FontLibrary::glyph(char32_t cp, int pixel_size, Style style) {
  pixel_size = clamp_size(pixel_size);
  // The size needs at most 9 bits and the style 2, so the fields never overlap: 'A' (65) in Bold
  // at 16 pixels gives 68157440 + 65536 + 16 = 68222992.
  std::uint64_t key = (static_cast<std::uint64_t>(cp) << 20) | (static_cast<std::uint64_t>(style) << 16) |
                      static_cast<std::uint64_t>(pixel_size);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;

  Glyph g;
  unsigned index = 0;
  Face* f = face_for(cp, style, index);
  g.found = index != 0;
  // If any step fails, the glyph is still stored, with zero size and advance, and is not tried
  // again.
  if (f && set_size(*f, pixel_size) && FT_Load_Glyph(f->face, index, FT_LOAD_TARGET_LIGHT) == 0 &&
      FT_Render_Glyph(f->face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
    FT_GlyphSlot s = f->face->glyph;
    // FreeType gives the advance in 64ths of a pixel: 640 is 10 pixels.
    g.advance = static_cast<float>(s->advance.x) / 64.0f;
    g.bearing_x = s->bitmap_left;
    g.bearing_y = s->bitmap_top;
    g.width = static_cast<int>(s->bitmap.width);
    g.height = static_cast<int>(s->bitmap.rows);
    // A space has an advance but no bitmap, so it takes no room in the atlas.
    if (g.width > 0 && g.height > 0) {
      GlyphAtlas::Slot slot = atlas_.add(g.width, g.height, s->bitmap.buffer, s->bitmap.pitch);
      g.page = slot.page;
      g.x = slot.x;
      g.y = slot.y;
    }
  }
  // Entries are not erased here and an unordered_map does not move them when it grows, so the
  // returned reference survives later calls.
  return glyphs_.emplace(key, g).first->second;
}

FontLibrary::Metrics FontLibrary::metrics(int pixel_size) {
  pixel_size = clamp_size(pixel_size);
  Metrics m;
  // Without a usable regular face, metrics are estimated from the size: 20 pixels gives 16, -4 and
  // 24.
  if (chains_[0].empty() || !set_size(*chains_[0].front(), pixel_size)) {
    m.ascender = static_cast<float>(pixel_size) * 0.8f;
    m.descender = -static_cast<float>(pixel_size) * 0.2f;
    m.line_height = static_cast<float>(pixel_size) * 1.2f;
    return m;
  }
  const FT_Size_Metrics& sm = chains_[0].front()->face->size->metrics;
  m.ascender = static_cast<float>(sm.ascender) / 64.0f;
  m.descender = static_cast<float>(sm.descender) / 64.0f;
  m.line_height = static_cast<float>(sm.height) / 64.0f;
  return m;
}

std::vector<char32_t> FontLibrary::missing_code_points(std::string_view utf8, bool rich) const {
  std::vector<char32_t> missing;
  for (char32_t cp : utf8::decode(rich ? strip_rich_text(utf8) : std::string(utf8))) {
    if (cp == U'\n' || cp == U'\r' || cp == U'\t') continue;
    if (!has_glyph(cp) && std::find(missing.begin(), missing.end(), cp) == missing.end()) missing.push_back(cp);
  }
  return missing;
}

}  // namespace platform
