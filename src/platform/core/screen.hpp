#pragma once
// Size of the drawing surface in pixels. The window backend keeps it current; headless runs
// keep the size they were given.
namespace platform {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_; }
  static void set_size(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
  }
  static void set_dpi(float d) { dpi_ = d > 0 ? d : 96.0f; }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
  static inline float dpi_ = 96.0f;
};

}  // namespace platform
