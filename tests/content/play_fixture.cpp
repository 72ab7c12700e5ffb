#include "play_fixture.hpp"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "content/game_scenes.hpp"
#include "foundation/secure_store.hpp"
#include "platform/core/quality.hpp"
#include "platform/core/random.hpp"
#include "platform/core/screen.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/ui/event_system.hpp"

namespace play_test {

void PlaySceneTest::SetUp() {
  platform::Prefs::open(dir.path());
  foundation::SecureStore::Init();
  platform::Random::seed(7);
  platform::Screen::set_size(1280, 720);
  engine = std::make_unique<platform::Engine>();
  engine->add_subsystem(std::make_unique<platform::PhysicsWorld>());
  engine->add_subsystem(std::make_unique<platform::EventSystem>(*engine));
  content::register_game_scenes(*engine);
}

void PlaySceneTest::TearDown() {
  engine.reset();
  platform::RenderSettings::reset();
  platform::Prefs::close();
}

void PlaySceneTest::load(const std::string& scene) {
  ASSERT_TRUE(engine->load_scene_now(scene)) << scene;
}

platform::GameObject& PlaySceneTest::object(const std::string& name) {
  platform::GameObject* o = engine->find(name);
  if (!o) throw std::runtime_error("no object named " + name);
  return *o;
}

namespace {
struct SharedWindow {
  platform::Window window;
  std::unique_ptr<platform::Renderer> renderer;
  std::string why;
  bool tried = false;
};
SharedWindow& shared_window(int width, int height) {
  static SharedWindow s;
  if (!s.tried) {
    s.tried = true;
    if (s.window.open("play scene test", width, height, platform::WindowMode::Offscreen)) {
      s.renderer = std::make_unique<platform::Renderer>(s.window);
      if (!s.renderer->ok()) s.why = s.renderer->error();
    } else {
      s.why = s.window.error();
    }
  }
  if (s.window.is_open()) s.window.set_size(width, height);
  return s;
}
}  // namespace

platform::Renderer* renderer(int width, int height, std::string* why) {
  SharedWindow& s = shared_window(width, height);
  if (why) *why = s.why;
  return s.window.is_open() && s.renderer && s.renderer->ok() ? s.renderer.get() : nullptr;
}

platform::Bitmap draw_frame(platform::Renderer& r) {
  r.render();
  return r.read_pixels();
}

namespace {
std::string golden_path(const std::string& name) {
  const char* src = std::getenv("TAXISHIFT_SOURCE_DIR");
  std::filesystem::path dir = src ? std::filesystem::path(src) / "tests/content/golden"
                                  : std::filesystem::path(__FILE__).parent_path() / "golden";
  return (dir / (name + ".png")).string();
}
}  // namespace

GoldenResult compare_with_golden(const platform::Bitmap& picture, const std::string& name, int tolerance,
                                 double max_differing_fraction) {
  const std::string path = golden_path(name);
  const char* update = std::getenv("TAXISHIFT_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string err;
    if (!picture.save_png(path, &err)) return {false, "cannot write golden: " + err};
    return {true, "golden rewritten: " + path};
  }
  auto artifacts = std::filesystem::temp_directory_path() / "taxishift-content-test";
  std::filesystem::create_directories(artifacts);
  const std::string actual = (artifacts / (name + ".png")).string();
  picture.save_png(actual);
  std::string err;
  platform::Bitmap golden = platform::Bitmap::load_png(path, &err);
  if (golden.empty()) return {false, "no golden picture (" + err + "); run with TAXISHIFT_UPDATE_GOLDEN=1"};
  if (golden.width != picture.width || golden.height != picture.height) {
    return {false, "size differs from the golden " + path + "; this frame is at " + actual};
  }
  const std::size_t n = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  const std::size_t differing = picture.count_differing_pixels(golden, tolerance);
  if (static_cast<double>(differing) > max_differing_fraction * static_cast<double>(n)) {
    return {false, std::to_string(differing) + " pixels differ from " + path + "; this frame is at " + actual +
                       " (look at both; if the change is meant, rewrite the golden with TAXISHIFT_UPDATE_GOLDEN=1)"};
  }
  return {true, ""};
}

}  // namespace play_test
