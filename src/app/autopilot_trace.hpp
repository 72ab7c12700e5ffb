#pragma once
// A frame-by-frame record of what the autopilot did and why, for finding where a shift's time
// goes: one tab-separated line a frame with the game time, where the car is, how fast it goes and
// wants to go, and what it is doing (driving, loading, giving way and to what, backing up ...).
// Off unless a file is given (`--autopilot-trace FILE`).
#include <cstdio>
#include <string>

#include "platform/core/math.hpp"

namespace app {

struct TraceRow {
  double time = 0;
  platform::Vec3 position;
  float speed = 0;
  float wanted = 0;     // the route follower's speed for here
  float cap = 0;        // the giving way's cap, or 0 without one
  float left = 0;       // metres to the stop along the route
  float off_route = 0;  // metres
  float steer = 0;      // the controls pressed: -1 left .. 1 right
  bool gas = false, brake = false, reverse = false;
  const char* doing = "";
  const char* target = "";
};

class AutopilotTrace {
 public:
  AutopilotTrace() = default;
  AutopilotTrace(const AutopilotTrace&) = delete;
  AutopilotTrace& operator=(const AutopilotTrace&) = delete;
  ~AutopilotTrace();

  // False when the file cannot be written; the trace stays off then.
  bool open(const std::string& path);
  bool on() const { return file_ != nullptr; }
  void write(const TraceRow& row);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace app
