#pragma once
// Drives the engine one frame at a time, headless at a fixed frame time or in a window at
// the real elapsed time, and records what each frame cost.
#include <chrono>
#include <functional>

#include "app/frame_stats.hpp"
#include "platform/core/engine.hpp"

namespace app {

// A window the loop shows frames in: it feeds input before each frame and presents after it.
class Presenter {
 public:
  virtual ~Presenter() = default;
  // False once the player has asked to close the window.
  virtual bool pump_events(platform::Input& input) = 0;
  virtual void present() = 0;
};

class GameLoop {
 public:
  // With `fixed_frame_time` every frame advances that much; otherwise the real elapsed time.
  GameLoop(platform::Engine& engine, double fixed_frame_time, bool use_fixed_time, Presenter* presenter);

  // Runs one frame; false when the window was closed.
  bool step();
  // Called right before each frame, for drivers that feed input (the autopilot).
  void set_before_frame(std::function<void()> f) { before_frame_ = std::move(f); }

  long frames() const { return frames_; }
  // Frames in a row that ran at time scale 0.
  int frozen_frames() const { return frozen_frames_; }
  double wall_seconds() const;
  // From the process start until the first frame was presented; -1 before it (or unknown).
  double first_frame_seconds() const { return first_frame_seconds_; }
  const FrameStats& stats() const { return stats_; }
  platform::Engine& engine() const { return engine_; }

 private:
  platform::Engine& engine_;
  double fixed_frame_time_;
  bool use_fixed_time_;
  Presenter* presenter_;
  std::function<void()> before_frame_;
  FrameStats stats_;
  long frames_ = 0;
  int frozen_frames_ = 0;
  double first_frame_seconds_ = -1;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace app
