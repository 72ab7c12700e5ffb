/*
 * Writes driving rows as tab-separated text through one owned C file handle, which stays null,
 * making writes no-ops, until an open succeeds.
 */
#include "app/autopilot_trace.hpp"

#include <cmath>

namespace app {

AutopilotTrace::~AutopilotTrace() {
  if (file_) std::fclose(file_);
}

bool AutopilotTrace::open(const std::string& path) {
  if (file_) std::fclose(file_);
  // Mode "w" empties an existing file; a failure leaves null here, so the closed handle is never
  // reused.
  file_ = std::fopen(path.c_str(), "w");
  if (file_) std::fputs("time\tx\tz\tspeed\twanted\tcap\tleft\toff_route\tsteer\tpedals\tdoing\ttarget\n", file_);
  return file_ != nullptr;
}

void AutopilotTrace::write(const TraceRow& r) {
  if (!file_) return;
  // Values must keep the header's column order; an infinite cap prints as 0, and reverse hides the
  // brake.
  std::fprintf(file_, "%.3f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.1f\t%.2f\t%.2f\t%s\t%s\t%s\n", r.time, r.position.x,
               r.position.z, r.speed, r.wanted, std::isfinite(r.cap) ? r.cap : 0.0f, r.left, r.off_route, r.steer,
               r.reverse ? (r.gas ? "R+gas" : "R")
               : r.gas   ? (r.brake ? "gas+hb" : "gas")
               : r.brake ? "hb"
                         : "-",
               r.doing, r.target);
}

}  // namespace app
