#include "app/frame_stats.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

namespace app {

double FrameStats::percentile(double q) const {
  if (frame_ms_.empty()) return 0;
  std::vector<double> v = frame_ms_;
  std::size_t k = static_cast<std::size_t>(std::ceil(q * static_cast<double>(v.size())));
  k = std::clamp<std::size_t>(k, 1, v.size()) - 1;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

double peak_rss_mb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

}  // namespace app
