/*
 * Compares a rendered picture with a stored PNG, or rewrites that PNG when the environment asks
 * for it. Otherwise it saves the current picture to a temporary directory, loads the golden one,
 * and checks size before pixels; the result carries a pass flag and a message.
 */
#include "support/golden/golden.hpp"

#include <cstdlib>
#include <filesystem>

namespace testing_support {

namespace {
std::filesystem::path tests_dir() {
  // The source tree holds the goldens; this file's own path leads there when run by hand.
  if (const char* src = std::getenv("TAXISHIFT_SOURCE_DIR")) return std::filesystem::path(src) / "tests";
  // Three steps up from this file: golden, support, tests.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}
}  // namespace

GoldenResult compare_with_golden(const platform::Bitmap& picture, const std::string& tests_subdir,
                                 const std::string& artifacts, const std::string& name, int tolerance,
                                 double max_differing_fraction) {
  const std::filesystem::path golden_dir = tests_dir() / tests_subdir;
  const std::string path = (golden_dir / (name + ".png")).string();
  const char* update = std::getenv("TAXISHIFT_UPDATE_GOLDEN");
  // Only the exact value 1 rewrites; this path returns before any comparison.
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(golden_dir);
    std::string err;
    if (!picture.save_png(path, &err)) return {false, "cannot write golden: " + err};
    return {true, "golden rewritten: " + path};
  }
  const std::filesystem::path artifact_dir = std::filesystem::temp_directory_path() / artifacts;
  std::filesystem::create_directories(artifact_dir);
  const std::string actual = (artifact_dir / (name + ".png")).string();
  // Saved before the golden is loaded, so the size and pixel failure messages can point to it.
  picture.save_png(actual);
  std::string err;
  platform::Bitmap golden = platform::Bitmap::load_png(path, &err);
  if (golden.empty()) return {false, "no golden picture (" + err + "); run with TAXISHIFT_UPDATE_GOLDEN=1"};
  // Sizes must match before pixels are compared one against another.
  if (golden.width != picture.width || golden.height != picture.height) {
    return {false, "size differs from the golden " + path + "; this frame is at " + actual};
  }
  const std::size_t n = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  const std::size_t differing = picture.count_differing_pixels(golden, tolerance);
  // The limit is a share of all pixels: at 1280x720 a fraction of 0.001 lets 921 differ, and 922
  // fail.
  if (static_cast<double>(differing) > max_differing_fraction * static_cast<double>(n)) {
    return {false, std::to_string(differing) + " pixels differ from " + path + "; this frame is at " + actual +
                       " (look at both; if the change is meant, rewrite the golden with TAXISHIFT_UPDATE_GOLDEN=1)"};
  }
  return {true, ""};
}

}  // namespace testing_support
