/*
 * Runs the engine frame by frame: window events first, then the before-frame hook, the engine, the
 * bookkeeping and the presenting. Input from the window and the hook therefore reaches the frame
 * about to run.
 */
#include "app/game_loop.hpp"

#include <algorithm>

namespace app {

GameLoop::GameLoop(platform::Engine& engine, double fixed_frame_time, bool use_fixed_time, Presenter* presenter)
    : engine_(engine),
      fixed_frame_time_(fixed_frame_time),
      use_fixed_time_(use_fixed_time),
      presenter_(presenter),
      start_(std::chrono::steady_clock::now()),
      last_(start_) {}

bool GameLoop::step() {
  if (presenter_ && !presenter_->pump_events(engine_.input())) return false;
  if (before_frame_) before_frame_();
  auto now = std::chrono::steady_clock::now();
  double dt = fixed_frame_time_;
  if (!use_fixed_time_) {
    // A long stall (a dragged window, a breakpoint) must not fire a burst of catch-up frames.
    dt = std::clamp(std::chrono::duration<double>(now - last_).count(), 0.0, 0.1);
  }
  // Taken before the engine runs, so the time spent in this frame and in presenting it counts
  // towards the next real step.
  last_ = now;
  auto t0 = std::chrono::steady_clock::now();
  engine_.run_frame(static_cast<float>(dt));
  auto t1 = std::chrono::steady_clock::now();
  // Only the engine's work is measured; events, the hook and presenting stay out of the
  // statistics.
  stats_.add(std::chrono::duration<double, std::milli>(t1 - t0).count());
  ++frames_;
  frozen_frames_ = engine_.time_scale() == 0 ? frozen_frames_ + 1 : 0;
  if (presenter_) {
    presenter_->present();
    if (frames_ == 1) first_frame_seconds_ = seconds_since_process_start();
  }
  return true;
}

double GameLoop::wall_seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace app
