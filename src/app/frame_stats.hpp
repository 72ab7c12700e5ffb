#pragma once
// Wall-clock cost of each frame, for the run report. Frames are counted in a fixed histogram
// of logarithmic bins, so a run of any length holds the same few kilobytes. Between 1 us and
// 100 s a percentile is within 0.6% of the exact value; the smallest and largest are exact.
#include <array>
#include <cstdint>

namespace app {

class FrameStats {
 public:
  void add(double frame_ms);
  std::uint64_t count() const { return count_; }
  // q in [0, 1]; 0 when no frame ran.
  double percentile(double q) const;

 private:
  // 200 bins a decade from 1 microsecond to 100 seconds; shorter and longer frames share the
  // first and last bin.
  static constexpr double kLowestMs = 0.001;
  static constexpr int kBinsPerDecade = 200;
  static constexpr int kDecades = 8;
  static constexpr int kBins = kBinsPerDecade * kDecades + 2;

  std::array<std::uint64_t, kBins> bins_{};
  std::uint64_t count_ = 0;
  double min_ms_ = 0;
  double max_ms_ = 0;
};

double peak_rss_mb();
// Seconds since the kernel started this process (to about 10 ms), or -1 where it cannot tell.
double seconds_since_process_start();

}  // namespace app
