#pragma once
// Wall-clock cost of each frame, for the run report.
#include <vector>

namespace app {

class FrameStats {
 public:
  void add(double frame_ms) { frame_ms_.push_back(frame_ms); }
  std::size_t count() const { return frame_ms_.size(); }
  // q in [0, 1]; 0 when no frame ran.
  double percentile(double q) const;

 private:
  std::vector<double> frame_ms_;
};

double peak_rss_mb();

}  // namespace app
