/*
 * Keeps one offscreen window and one renderer for the whole program, made when first asked for,
 * and hands out null with the reason when either fails. SetUp skips the test in that case;
 * otherwise it puts the global settings back to known values and makes a fresh engine. frame()
 * then draws through the shared renderer, so it needs a SetUp that was not skipped.
 */
#include "render_fixture.hpp"

#include "platform/core/quality.hpp"
#include "platform/core/screen.hpp"
#include "platform/render/render_settings.hpp"

namespace render_test {

namespace {
// Members are destroyed in reverse order, so the renderer goes before the window it was built on.
struct Shared {
  platform::Window window;
  std::unique_ptr<platform::Renderer> renderer;
  std::string why;
  bool tried = false;
};
Shared& shared() {
  static Shared s;
  if (!s.tried) {
    // Set before the attempt, so a failure is remembered and not repeated for each test.
    s.tried = true;
    if (s.window.open("render test", kWidth, kHeight, platform::WindowMode::Offscreen)) {
      s.renderer = std::make_unique<platform::Renderer>(s.window);
      if (!s.renderer->ok()) s.why = s.renderer->error();
    } else {
      s.why = s.window.error();
    }
  }
  return s;
}
}  // namespace

platform::Window* window(std::string* why) {
  Shared& s = shared();
  if (why) *why = s.why;
  return s.window.is_open() && s.renderer && s.renderer->ok() ? &s.window : nullptr;
}

platform::Renderer* renderer() { return window() ? shared().renderer.get() : nullptr; }

void RenderTest::SetUp() {
  std::string why;
  platform::Window* w = window(&why);
  if (!w) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << why;
  // An earlier test may have resized the shared window.
  w->set_size(kWidth, kHeight);
  platform::RenderSettings::reset();
  platform::QualitySettings::set_level(1);
  platform::QualitySettings::set_render_scale(1);
  engine = std::make_unique<platform::Engine>();
}

void RenderTest::TearDown() {
  engine.reset();
  platform::RenderSettings::reset();
  platform::QualitySettings::set_level(1);
  platform::QualitySettings::set_render_scale(1);
}

platform::Bitmap RenderTest::frame() {
  platform::Renderer& r = *shared().renderer;
  r.render();
  return r.read_pixels();
}

GoldenResult compare_with_golden(const platform::Bitmap& picture, const std::string& name, int tolerance,
                                 double max_differing_fraction) {
  return testing_support::compare_with_golden(picture, "platform/render/golden", "taxishift-render-test", name,
                                              tolerance, max_differing_fraction);
}

}  // namespace render_test
