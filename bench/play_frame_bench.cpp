// The whole play frame, headless, with the autopilot driving a shift: the cost of one frame of
// the city, the taxi's physics, the HUD model, the customer loop and the driver together.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/autopilot.hpp"
#include "bench_engine.hpp"
#include "content/game_scenes.hpp"
#include "foundation/secure_store.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/pointer_simulation.hpp"
#include "taxi/pedestrian_system.hpp"

namespace {

void BM_PlayFrameWithAutopilot(benchmark::State& state) {
  const std::string dir = bench::open_fresh_store("taxishift-bench-play");
  {
    platform::Engine engine;
    bench::add_game(engine);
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
      // (The petrol panel freezes it too, for the autopilot to fill up and drive on.)
      const taxi::PedestrianSystem* ps = taxi::PedestrianSystem::instance;
      if (ps && ps->isGameOvered) {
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

// What a finger on the gas pedal costs the UI: finding the pedal's centre and the topmost
// graphic under it, over the whole play HUD.
void BM_HudHitTest(benchmark::State& state) {
  const std::string dir = bench::open_fresh_store("taxishift-bench-hit");
  {
    platform::Engine engine;
    auto& events = engine.add_subsystem(std::make_unique<platform::EventSystem>(engine));
    engine.add_subsystem(std::make_unique<platform::PhysicsWorld>());
    content::register_game_scenes(engine);
    engine.load_scene_now("PlayScenes");
    engine.run_frame(1.0f / 60);
    // The first-play questions cover the screen; a driving player sees the HUD without them.
    for (const char* panel : {"FirstSelectSteerPanel", "FirstDiaglog"}) {
      if (platform::GameObject* o = engine.find(panel)) o->set_active(false);
    }
    engine.run_frame(1.0f / 60);
    platform::GameObject* gas = engine.find("gasButton");
    if (!gas) {
      state.SkipWithError("no gas pedal in the play HUD");
    } else {
      for (auto _ : state) {
        std::optional<platform::Vec2> centre = platform::ui_find_center(*gas);
        platform::Graphic* hit = events.raycast(centre.value_or(platform::Vec2{}));
        const platform::GameObject* o = hit ? &hit->game_object() : nullptr;
        while (o && o != gas) o = o->parent();
        if (!o) {
          state.SkipWithError("the pedal was not hit");
          break;
        }
        benchmark::DoNotOptimize(hit);
      }
    }
  }
  platform::Prefs::close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HudHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
