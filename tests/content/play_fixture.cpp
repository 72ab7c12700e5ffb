/*
 * Builds a fresh engine with physics, interface events and the game's scenes for each test, on
 * preferences kept in the test's own directory. Tests load a scene by name, look up its objects
 * and, where they need it, start the car's engine. Drawing is separate: one offscreen window and
 * renderer are shared by the whole process, and the pictures read from it are compared with stored
 * ones. The preferences have to be open before the engine exists and stay open until it is gone.
 */
#include "play_fixture.hpp"

#include <stdexcept>

#include "content/game_scenes.hpp"
#include "driving/new_features.hpp"
#include "foundation/saved_keys.hpp"
#include "foundation/secure_store.hpp"
#include "platform/core/quality.hpp"
#include "platform/core/random.hpp"
#include "platform/core/screen.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/ui/event_system.hpp"
#include "rewards/daily_bonus_system.hpp"

namespace play_test {

void PlaySceneTest::SetUp() {
  platform::Prefs::open(dir.path());
  foundation::SecureStore::Init();
  // A returning driver: the menu opens without the first run's start panel over it.
  platform::PlainPrefs::SetInt(foundation::keys::IlkGirisintro, 1);
  // The daily bonus was handled earlier in this run: no bonus popup over the menu either.
  rewards::DailyBonusSystem::isShowed = true;
  // A fixed seed repeats the same random choices in each test, whatever ran before it.
  platform::Random::seed(7);
  platform::Screen::set_size(1280, 720);
  engine = std::make_unique<platform::Engine>();
  engine->add_subsystem(std::make_unique<platform::PhysicsWorld>());
  engine->add_subsystem(std::make_unique<platform::EventSystem>(*engine));
  content::register_game_scenes(*engine);
}

void PlaySceneTest::TearDown() {
  // Destroyed first, so that objects going down with their scene still find the preferences open.
  engine.reset();
  platform::RenderSettings::reset();
  platform::Prefs::close();
}

void PlaySceneTest::load(const std::string& scene) { ASSERT_TRUE(engine->load_scene_now(scene)) << scene; }

platform::GameObject& PlaySceneTest::object(const std::string& name) {
  platform::GameObject* o = engine->find(name);
  // Throws instead of returning null, so a misspelt name ends the test with that name in the
  // message.
  if (!o) throw std::runtime_error("no object named " + name);
  return *o;
}

// Presses E for one frame, then waits up to 600 frames, 10 s, until the car is turned on and the
// starting sequence is no longer busy. It also returns at once if there is no NewFeatures
// instance.
void PlaySceneTest::start_engine() {
  engine->input().feed_key("E", true);
  engine->run_frame(1.0f / 60);
  engine->input().feed_key("E", false);
  for (int i = 0; i < 600; ++i) {
    const driving::NewFeatures* f = driving::NewFeatures::instance;
    if (!f || (f->isCarTurned && !f->isBusyIE)) return;
    engine->run_frame(1.0f / 60);
  }
  FAIL() << "the engine did not start";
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
  // Opening is tried once per process. After a failure the later calls find `tried` set and get
  // the first reason again, without another attempt.
  if (!s.tried) {
    s.tried = true;
    if (s.window.open("play scene test", width, height, platform::WindowMode::Offscreen)) {
      s.renderer = std::make_unique<platform::Renderer>(s.window);
      if (!s.renderer->ok()) s.why = s.renderer->error();
    } else {
      s.why = s.window.error();
    }
  }
  // The size given to open() counts just for the first caller; later ones get theirs from here.
  if (s.window.is_open()) s.window.set_size(width, height);
  return s;
}
}  // namespace

// Gives null when the window or the renderer could not be made, with the reason in `why` if that
// is not null. The renderer belongs to the shared window, so callers must not delete it.
platform::Renderer* renderer(int width, int height, std::string* why) {
  SharedWindow& s = shared_window(width, height);
  if (why) *why = s.why;
  return s.window.is_open() && s.renderer && s.renderer->ok() ? s.renderer.get() : nullptr;
}

platform::Bitmap draw_frame(platform::Renderer& r) {
  r.render();
  return r.read_pixels();
}

GoldenResult compare_with_golden(const platform::Bitmap& picture, const std::string& name, int tolerance,
                                 double max_differing_fraction) {
  return testing_support::compare_with_golden(picture, "content/golden", "taxishift-content-test", name, tolerance,
                                              max_differing_fraction);
}

}  // namespace play_test
