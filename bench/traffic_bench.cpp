// The play frame, headless, with the autopilot driving a shift, with and without the city's
// traffic, and with 500 traffic cars asleep outside the activity zone: what the traffic costs.
// The counters tell how many traffic cars were awake while the frames were timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>

#include "app/autopilot.hpp"
#include "bench_engine.hpp"
#include "content/city/city_generator.hpp"
#include "content/city/traffic_builder.hpp"
#include "content/game_scenes.hpp"
#include "foundation/game_manager.hpp"
#include "foundation/secure_store.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/event_system.hpp"
#include "traffic/point.hpp"
#include "traffic/traffic_census.hpp"

namespace {

enum Mode { kNoTraffic = 0, kTraffic = 1, kZoneAway = 2, kZoneAwayWith500Asleep = 3 };
// The shift timed: with this seed the autopilot's fares take the taxi through the city's busy
// middle from this frame on, where the activity zone holds 65 to 88 cars awake (74 on the
// mean) for all of the timed frames; in quieter parts of a shift it holds barely half as many.
constexpr std::uint64_t kShiftSeed = 5;
constexpr int kUntimedFrames = 6600;
constexpr int kTimedFrames = 7200;
// The census is taken this often, untimed, for the counters.
constexpr int kCensusEvery = 60;
// Deeper than the activity zone's radius: as far from the taxi as a sleeping car in a shift.
constexpr float kSleepersBelow = -400;

// Takes the traffic away, or moves the activity zone far outside the city, and adds sleepers.
void set_up(platform::Engine& engine, Mode mode) {
  foundation::GameManager* gm = foundation::GameManager::instance;
  if (mode != kTraffic && gm && gm->TrafficSystemReady) gm->TrafficSystemReady->set_active(false);
  if (mode == kZoneAway || mode == kZoneAwayWith500Asleep) {
    if (platform::GameObject* zone = engine.find("ActivityZone")) {
      zone->get_component<traffic::Point>()->isReady = false;
      zone->transform().set_position({5000, 0, 5000});
    }
  }
  if (mode == kZoneAwayWith500Asleep) {
    engine.begin_build();
    platform::GameObject& sleepers = engine.create_object("Sleepers");
    content::build_traffic_cars(sleepers, content::generate_city(content::kDefaultCitySeed), 20);
    // Under the streets they sleep: as in a shift, where the zone around the taxi holds every
    // car near it awake, neither the taxi nor its rays ever meet one, and the frames differ from
    // mode 2 only in what the sleepers cost.
    sleepers.transform().set_position({0, kSleepersBelow, 0});
    engine.end_build();
  }
}

void step(platform::Engine& engine, app::Autopilot& autopilot, int frames) {
  for (int i = 0; i < frames; ++i) {
    autopilot.before_frame();
    engine.run_frame(1.0f / 60);
  }
}

// A panel holds the game: the autopilot answers what it can (the petrol panel at an empty tank),
// and a shift it cannot go on with starts again. The scene's first frames are not play frames:
// they run untimed too.
void settle(platform::Engine& engine, app::Autopilot& autopilot, Mode mode, int& reloads) {
  for (int i = 0; i < 300 && engine.time_scale() == 0; ++i) step(engine, autopilot, 1);
  if (engine.time_scale() != 0) return;
  ++reloads;
  engine.load_scene_now("PlayScenes");
  set_up(engine, mode);
  engine.set_time_scale(1);
  step(engine, autopilot, 120);
}

void BM_PlayFrameTraffic(benchmark::State& state) {
  const Mode mode = static_cast<Mode>(state.range(0));
  const std::string dir = bench::open_fresh_store("taxishift-bench-traffic");
  platform::Random::seed(kShiftSeed);
  {
    platform::Engine engine;
    bench::add_game(engine);
    engine.load_scene_now("PlayScenes");
    set_up(engine, mode);
    app::Autopilot autopilot(engine);
    // Past the first-play questions and into the busy part of the shift before timing starts.
    step(engine, autopilot, kUntimedFrames);
    int reloads = 0;
    int frame = 0;
    int active_min = std::numeric_limits<int>::max();
    int active_max = 0;
    long active_sum = 0;
    int dormant = 0;
    int censuses = 0;
    for (auto _ : state) {
      autopilot.before_frame();
      engine.run_frame(1.0f / 60);
      if (engine.time_scale() == 0) {
        state.PauseTiming();
        settle(engine, autopilot, mode, reloads);
        state.ResumeTiming();
      }
      if (++frame % kCensusEvery == 0) {
        state.PauseTiming();
        const traffic::TrafficCensus census = traffic::count_traffic();
        active_min = std::min(active_min, census.active);
        active_max = std::max(active_max, census.active);
        active_sum += census.active;
        dormant = census.dormant;
        ++censuses;
        state.ResumeTiming();
      }
    }
    // The cars awake while the frames were timed: the fewest, the mean and the most.
    state.counters["active"] = censuses ? static_cast<double>(active_sum) / censuses : 0;
    state.counters["active_min"] = censuses ? active_min : 0;
    state.counters["active_max"] = active_max;
    state.counters["dormant"] = dormant;
    state.counters["reloads"] = reloads;
  }
  platform::Prefs::close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlayFrameTraffic)
    ->ArgName("mode")
    ->Arg(kNoTraffic)
    ->Arg(kTraffic)
    ->Arg(kZoneAway)
    ->Arg(kZoneAwayWith500Asleep)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kTimedFrames);

}  // namespace

BENCHMARK_MAIN();
