#include "app/stall_watch.hpp"

namespace app {

bool StallWatch::update(double now, bool served, bool new_route, float remaining, bool waiting) {
  const double dt = last_ < 0 ? 0 : now - last_;
  last_ = now;
  // A new route may be longer than the last (a detour round a block): headway counts along it.
  if (new_route) best_ = remaining;
  if (served || remaining <= best_ - kHeadway) {
    if (remaining < best_) best_ = remaining;
    idle_ = 0;
    waited_ = 0;
    return false;
  }
  if (waiting && waited_ < kMaxWaitSeconds) {
    waited_ += dt;
    return false;
  }
  idle_ += dt;
  if (idle_ < kStallSeconds) return false;
  ++stalls_;
  idle_ = 0;
  waited_ = 0;
  return true;
}

}  // namespace app
