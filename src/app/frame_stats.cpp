#include "app/frame_stats.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

namespace app {

void FrameStats::add(double frame_ms) {
  if (!(frame_ms > 0)) frame_ms = 0;  // a clock that stood still (or NaN) counts as 0 ms
  int bin = 0;
  if (frame_ms >= kLowestMs) {
    const double decades = std::log10(frame_ms / kLowestMs);
    bin = std::min(kBins - 1, 1 + static_cast<int>(decades * kBinsPerDecade));
  }
  ++bins_[static_cast<std::size_t>(bin)];
  min_ms_ = count_ == 0 ? frame_ms : std::min(min_ms_, frame_ms);
  max_ms_ = count_ == 0 ? frame_ms : std::max(max_ms_, frame_ms);
  ++count_;
}

double FrameStats::percentile(double q) const {
  if (count_ == 0) return 0;
  // The rank of the exact percentile: the smallest frame at or above which a share q lies.
  const double wanted = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(count_));
  const std::uint64_t rank = std::clamp<std::uint64_t>(static_cast<std::uint64_t>(wanted), 1, count_);
  if (rank == 1) return min_ms_;
  if (rank == count_) return max_ms_;
  std::uint64_t seen = 0;
  int bin = 0;
  for (; bin < kBins; ++bin) {
    seen += bins_[static_cast<std::size_t>(bin)];
    if (seen >= rank) break;
  }
  // The middle of the bin on a log scale, never outside the frames seen.
  const double middle = kLowestMs * std::pow(10.0, (bin - 0.5) / kBinsPerDecade);
  return std::clamp(middle, min_ms_, max_ms_);
}

double peak_rss_mb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

}  // namespace app
