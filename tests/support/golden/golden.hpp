#pragma once
// Golden pictures: a drawn frame is compared with a PNG kept in the source tree. A picture
// matches when at most `max_differing_fraction` of its pixels have a channel off by more than
// `tolerance`. With TAXISHIFT_UPDATE_GOLDEN=1 the golden is rewritten instead. The frame is
// also saved to a folder under the system's temporary folder, to look at when a check fails.
#include <string>

#include "platform/render/bitmap.hpp"

namespace testing_support {

struct GoldenResult {
  bool ok;
  std::string message;
};

// `tests_subdir`: the goldens' folder below tests/ ("platform/render/golden").
// `artifacts`: the folder name under the temporary folder for the frames drawn.
GoldenResult compare_with_golden(const platform::Bitmap& picture, const std::string& tests_subdir,
                                 const std::string& artifacts, const std::string& name, int tolerance,
                                 double max_differing_fraction);

}  // namespace testing_support
