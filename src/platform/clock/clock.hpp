#pragma once
// The device's local wall clock. It runs apart from game time: a time scale of 0 does not stop
// it, and a frame takes no time on it. Tests and scripts set it to a moment, after which it stands
// still until it is set or advanced again; advancing the device's clock puts it ahead (or behind)
// while it runs on.
#include <cstdint>

#include "platform/clock/local_time.hpp"

namespace platform {

class Clock {
 public:
  static LocalTime now();
  // 100-nanosecond ticks of local time since midnight of 1 January of year 1.
  static std::uint64_t ticks();

  // The clock reads `ticks` from now on and stands still.
  static void set(std::uint64_t ticks);
  // Moves the clock by `delta` ticks, back when negative; it never goes before year 1.
  static void advance(std::int64_t delta);
  // The device's clock again, as it is.
  static void use_device();
  static bool is_set();
};

}  // namespace platform
