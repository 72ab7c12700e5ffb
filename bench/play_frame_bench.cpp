// The whole play frame, headless, with the autopilot driving a shift: the cost of one frame of
// the city, the taxi's physics, the HUD model, the customer loop and the driver together.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/autopilot.hpp"
#include "content/game_scenes.hpp"
#include "foundation/secure_store.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/event_system.hpp"

namespace {

void BM_PlayFrameWithAutopilot(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "taxishift-bench-play").string();
  std::filesystem::remove_all(dir);
  platform::Prefs::open(dir);
  foundation::SecureStore::Init();
  platform::Random::seed(7);
  {
    platform::Engine engine;
    engine.add_subsystem(std::make_unique<platform::EventSystem>(engine));
    engine.add_subsystem(std::make_unique<platform::PhysicsWorld>());
    platform::AudioDeviceSettings audio;
    audio.open_device = false;
    engine.add_subsystem(std::make_unique<platform::AudioSystem>(audio));
    content::register_game_scenes(engine);
    engine.load_scene_now("PlayScenes");
    app::Autopilot autopilot(engine);
    // Past the first-play questions and onto the road before timing starts.
    for (int i = 0; i < 600; ++i) {
      autopilot.before_frame();
      engine.run_frame(1.0f / 60);
    }
    for (auto _ : state) {
      autopilot.before_frame();
      engine.run_frame(1.0f / 60);
      // A shift that ends freezes the game; start the countdown's scene again to keep driving.
      if (engine.time_scale() == 0) {
        state.PauseTiming();
        engine.load_scene_now("PlayScenes");
        engine.set_time_scale(1);
        state.ResumeTiming();
      }
    }
  }
  platform::Prefs::close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlayFrameWithAutopilot)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
