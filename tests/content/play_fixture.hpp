#pragma once
// A play scene test: a fresh data folder with the stores open, an engine with the physics world
// and the interface's event system, every game scene registered, and a fixed random seed.
// Rendering tests share one offscreen window and renderer for the whole program.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/window.hpp"
#include "support/golden/golden.hpp"
#include "support/test_engine.hpp"

namespace play_test {

class PlaySceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Loads the scene at once, as the program does at start-up.
  void load(const std::string& scene);
  platform::GameObject& object(const std::string& name);
  // Presses the engine key, as a player starts a play, and runs until the engine runs.
  void start_engine();

  testing_support::TempDir dir;
  std::unique_ptr<platform::Engine> engine;
};

// What a test cannot go on without: a missing one fails the test with its name.
template <class T>
T& must(T* p, const std::string& what) {
  if (!p) throw std::runtime_error("missing: " + what);
  return *p;
}

// The shared offscreen renderer, or null (with the reason) where no OpenGL context can be made.
platform::Renderer* renderer(int width, int height, std::string* why = nullptr);
platform::Bitmap draw_frame(platform::Renderer& renderer);

// The scene's goldens, checked as support/golden/golden.hpp tells.
using GoldenResult = testing_support::GoldenResult;
GoldenResult compare_with_golden(const platform::Bitmap& picture, const std::string& name, int tolerance = 8,
                                 double max_differing_fraction = 0.01);

}  // namespace play_test
