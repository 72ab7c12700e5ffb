/*
 * Makes and removes the tests' temporary folders and steps the engine by fixed frame times.
 */
#include "support/test_engine.hpp"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "taxishift-test-XXXXXX").string();
  // mkdtemp() replaces the X's in place, so tmpl then holds the real name.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void run_frames(platform::Engine& engine, int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine.run_frame(dt);
}

void run_seconds(platform::Engine& engine, double seconds, float dt) {
  // The small margin keeps rounding from adding a frame. A frozen game ends the loop, since its
  // time would never reach the end.
  double end = engine.time() + seconds - 1e-9;
  do {
    engine.run_frame(dt);
  } while (engine.time() < end && engine.time_scale() > 0);
}

}  // namespace testing_support
