#pragma once
// One offscreen window and renderer for the whole test program (opening an EGL context per test
// would be slow), a fresh engine per test, and golden-picture comparison.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/window.hpp"
#include "support/golden/golden.hpp"

namespace render_test {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The shared window; null (with the reason) when no OpenGL context can be made here.
platform::Window* window(std::string* why = nullptr);
platform::Renderer* renderer();

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Draws the current engine's scene and reads it back.
  platform::Bitmap frame();

  std::unique_ptr<platform::Engine> engine;
};

// The scene's goldens, checked as support/golden/golden.hpp tells.
using GoldenResult = testing_support::GoldenResult;
GoldenResult compare_with_golden(const platform::Bitmap& picture, const std::string& name, int tolerance = 8,
                                 double max_differing_fraction = 0.005);

}  // namespace render_test
