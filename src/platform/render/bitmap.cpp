/*
 * Moves pictures between memory and PNG files through libpng, and counts the pixels in which two
 * pictures differ. Pixels lie in one tightly packed buffer, and both PNG functions give libpng an
 * array of row pointers into it. libpng failures arrive by long jump, so objects needing cleanup
 * are created before the jump point is set.
 */
#include "platform/render/bitmap.hpp"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace platform {

namespace {
// Lets the file close on each way out of a function, including the return taken after a long jump.
struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void set_error(std::string* error, const std::string& what) {
  if (error) *error = what;
}
}  // namespace

// Coordinates outside the picture give transparent black. In a picture 10 wide, pixel (3, 2)
// starts at byte (2 * 10 + 3) * 4 = 92.
Color32 Bitmap::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const std::uint8_t* p =
      &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

bool Bitmap::save_png(const std::string& path, std::string* error) const {
  // A buffer shorter than the dimensions claim is refused, since the row pointers built below
  // would run past its end.
  if (empty() || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    set_error(error, "nothing to write");
    return false;
  }
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) {
    set_error(error, "cannot open " + path + " for writing");
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    // The destroy call accepts null pointers, so it covers a failure of either creation.
    png_destroy_write_struct(&png, &info);
    set_error(error, "libpng could not start");
    return false;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(&rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4]);
  }
  // libpng reports its errors by a long jump back here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    set_error(error, "failed writing " + path);
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Output is buffered, so a full disk may show only at the flush. FileCloser ignores the result
  // of closing, which makes this the last chance to report it.
  if (std::fflush(f.get()) != 0) {
    set_error(error, "failed writing " + path);
    return false;
  }
  return true;
}

Bitmap Bitmap::load_png(const std::string& path, std::string* error) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) {
    set_error(error, "cannot open " + path);
    return {};
  }
  png_byte sig[8];
  if (std::fread(sig, 1, 8, f.get()) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
    set_error(error, path + " is not a PNG file");
    return {};
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, &info, nullptr);
    set_error(error, "libpng could not start");
    return {};
  }
  Bitmap out;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    set_error(error, path + " is damaged");
    return {};
  }
  png_init_io(png, f.get());
  // The 8 signature bytes are already consumed, and libpng must be told or it would look for them
  // again.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  // png_error jumps to the handler above, so such a picture is reported as damaged. The limit caps
  // the buffer at 16384 * 16384 * 4 bytes, which is 1 GiB.
  if (w == 0 || h == 0 || w > 16384 || h > 16384) png_error(png, "size out of range");
  // Every colour type and depth becomes 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  // Pictures without alpha become opaque; those that have it keep their own.
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  // Applies the conversions requested above, so it must follow them and come before the rows are
  // read.
  png_read_update_info(png, info);
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  out.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
  rows.resize(h);
  // The pointers are taken after the buffer has its final size, because resizing it could move the
  // bytes.
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = &out.rgba[static_cast<std::size_t>(y) * w * 4];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return out;
}

// When the sizes differ or a buffer is too short, the larger pixel count is returned: 2x2 against
// 3x3 gives 9.
std::size_t Bitmap::count_differing_pixels(const Bitmap& other, int tolerance) const {
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (other.width != width || other.height != height || rgba.size() < n * 4 || other.rgba.size() < n * 4) {
    return std::max(n, static_cast<std::size_t>(other.width) * static_cast<std::size_t>(other.height));
  }
  std::size_t differing = 0;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t c = 0; c < 4; ++c) {
      // The channels are widened to int so the difference can be negative. With a tolerance of 2,
      // 10 against 12 passes and 10 against 13 differs; the break counts a pixel once however many
      // channels differ.
      if (std::abs(int{rgba[i * 4 + c]} - int{other.rgba[i * 4 + c]}) > tolerance) {
        ++differing;
        break;
      }
    }
  }
  return differing;
}

}  // namespace platform
