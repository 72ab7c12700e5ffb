#include "render_fixture.hpp"

#include <cstdlib>
#include <filesystem>

#include "platform/core/quality.hpp"
#include "platform/core/screen.hpp"
#include "platform/render/render_settings.hpp"

namespace render_test {

namespace {
struct Shared {
  platform::Window window;
  std::unique_ptr<platform::Renderer> renderer;
  std::string why;
  bool tried = false;
};
Shared& shared() {
  static Shared s;
  if (!s.tried) {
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

std::string golden_dir() {
  // The source tree holds the goldens; this file's own path leads there when run by hand.
  if (const char* src = std::getenv("TAXISHIFT_SOURCE_DIR")) return std::string(src) + "/tests/platform/render/golden";
  return (std::filesystem::path(__FILE__).parent_path() / "golden").string();
}

std::string artifact_dir() {
  auto dir = std::filesystem::temp_directory_path() / "taxishift-render-test";
  std::filesystem::create_directories(dir);
  return dir.string();
}

GoldenResult compare_with_golden(const platform::Bitmap& picture, const std::string& name, int tolerance,
                                 double max_differing_fraction) {
  const std::string path = golden_dir() + "/" + name + ".png";
  const char* update = std::getenv("TAXISHIFT_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::string err;
    if (!picture.save_png(path, &err)) return {false, "cannot write golden: " + err};
    return {true, "golden rewritten: " + path};
  }
  const std::string actual = artifact_dir() + "/" + name + ".png";
  picture.save_png(actual);
  std::string err;
  platform::Bitmap golden = platform::Bitmap::load_png(path, &err);
  if (golden.empty()) return {false, "no golden picture (" + err + "); run with TAXISHIFT_UPDATE_GOLDEN=1"};
  if (golden.width != picture.width || golden.height != picture.height) {
    return {false, "size differs from the golden " + path + "; this frame is at " + actual};
  }
  const std::size_t n = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  const std::size_t differing = picture.count_differing_pixels(golden, tolerance);
  double fraction = static_cast<double>(differing) / static_cast<double>(n);
  if (fraction > max_differing_fraction) {
    return {false, std::to_string(differing) + " pixels differ from " + path + "; this frame is at " + actual};
  }
  return {true, ""};
}

}  // namespace render_test
