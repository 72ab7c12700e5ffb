#pragma once
// Frame time of the running engine. Frame time is unscaled time times the time scale, so a
// time scale of 0 freezes everything timed. Inside a physics-step hook, delta_time() is the step.
#include <cstdint>

namespace platform {

class Time {
 public:
  static float delta_time();
  static float unscaled_delta_time();
  static float time_scale();
  static void set_time_scale(float s);
  static double time();           // scaled game time since start
  static double unscaled_time();  // real frame time since start
  static float fixed_delta_time();
  static std::uint64_t frame_count();
};

}  // namespace platform
