#include "app/frame_stats.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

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

double seconds_since_process_start() {
  // The start time is field 22 of /proc/self/stat, in clock ticks since boot; the name in field
  // 2 may hold spaces, so the fields are counted from its closing bracket.
  std::ifstream in("/proc/self/stat");
  std::string stat;
  std::getline(in, stat);
  const std::size_t name_end = stat.rfind(')');
  timespec now{};
  const long ticks = sysconf(_SC_CLK_TCK);
  if (name_end == std::string::npos || ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  std::size_t at = name_end + 2;  // field 3
  for (int field = 3; field < 22 && at != std::string::npos; ++field) {
    at = stat.find(' ', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos) return -1;
  const double started =
      static_cast<double>(std::strtoull(stat.c_str() + at, nullptr, 10)) / static_cast<double>(ticks);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
}

}  // namespace app
