#pragma once
// Graphics quality: level 0 is the highest, 2 the lowest. Drawing reads it every frame.
namespace platform {

class QualitySettings {
 public:
  static constexpr int kLevelCount = 3;
  static int level() { return level_; }
  static void set_level(int level) {
    if (level >= 0 && level < kLevelCount) level_ = level;
  }
  // Fraction of the window's pixels drawn, 0.5 to 1, for weak machines.
  static float render_scale() { return render_scale_; }
  static void set_render_scale(float s) { render_scale_ = s < 0.5f ? 0.5f : (s > 1.0f ? 1.0f : s); }

 private:
  static inline int level_ = 1;
  static inline float render_scale_ = 1.0f;
};

}  // namespace platform
