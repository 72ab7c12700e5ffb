#pragma once
// Scene-wide look: ambient light, linear distance fog and the sky gradient.
#include "platform/core/math.hpp"

namespace platform {

class RenderSettings {
 public:
  static Color ambient_light() { return ambient_; }
  static void set_ambient_light(Color c) { ambient_ = c; }

  static bool fog() { return fog_; }
  static void set_fog(bool on) { fog_ = on; }
  static Color fog_color() { return fog_color_; }
  static void set_fog_color(Color c) { fog_color_ = c; }
  // Fog starts to show at `start` metres from the camera and hides everything from `end` on.
  static float fog_start() { return fog_start_; }
  static float fog_end() { return fog_end_; }
  static void set_fog_distances(float start, float end) {
    fog_start_ = start;
    fog_end_ = end > start ? end : start + 0.01f;
  }

  static Color sky_top() { return sky_top_; }
  static Color sky_horizon() { return sky_horizon_; }
  static Color sky_ground() { return sky_ground_; }
  static void set_sky(Color top, Color horizon, Color ground) {
    sky_top_ = top;
    sky_horizon_ = horizon;
    sky_ground_ = ground;
  }

  // Back to the look a new scene starts with.
  static void reset() {
    ambient_ = kAmbient;
    fog_ = false;
    fog_color_ = kFogColor;
    fog_start_ = 60;
    fog_end_ = 300;
    sky_top_ = kSkyTop;
    sky_horizon_ = kSkyHorizon;
    sky_ground_ = kSkyGround;
  }

 private:
  static constexpr Color kAmbient{0.42f, 0.45f, 0.5f, 1};
  static constexpr Color kFogColor{0.72f, 0.8f, 0.88f, 1};
  static constexpr Color kSkyTop{0.3f, 0.52f, 0.86f, 1};
  static constexpr Color kSkyHorizon{0.78f, 0.86f, 0.94f, 1};
  static constexpr Color kSkyGround{0.36f, 0.37f, 0.38f, 1};
  static inline Color ambient_ = kAmbient;
  static inline bool fog_ = false;
  static inline Color fog_color_ = kFogColor;
  static inline float fog_start_ = 60;
  static inline float fog_end_ = 300;
  static inline Color sky_top_ = kSkyTop;
  static inline Color sky_horizon_ = kSkyHorizon;
  static inline Color sky_ground_ = kSkyGround;
};

}  // namespace platform
