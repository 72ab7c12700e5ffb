#include "app/program.hpp"

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/game_loop.hpp"
#include "app/json_writer.hpp"
#include "app/script_runner.hpp"
#include "app/services.hpp"
#include "content/game_scenes.hpp"
#include "foundation/secure_store.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/private_file.hpp"
#include "platform/core/random.hpp"
#include "platform/prefs/prefs.hpp"

namespace app {

namespace {

bool open_data_folder(const std::string& dir) {
  // The store logs why when the folder cannot be made; the game then runs without saving.
  std::string error;
  if (platform::make_private_folder(dir, &error)) platform::Log::set_file(dir + "/taxishift.log");
  return platform::Prefs::open(dir);
}

bool load_start_scene(platform::Engine& engine, const Options& o) {
  if (o.scene) return engine.load_scene_now(*o.scene);
  for (const platform::SceneEntry& e : engine.registered_scenes()) {
    if (e.build_index == 0) return engine.load_scene_now(e.name);
  }
  return true;  // nothing registered at index 0: an empty scene
}

bool limits_reached(const GameLoop& loop, const Options& o, double start_time) {
  if (o.frames && loop.frames() >= *o.frames) return true;
  if (o.seconds) {
    if (loop.engine().time() - start_time >= *o.seconds - 1e-6) return true;
    // A frozen game (a game-over panel) would never reach the time limit.
    if (loop.frozen_frames() >= 60) return true;
  }
  return false;
}

void print_report(const GameLoop& loop, const Services& services) {
  JsonObject j;
  j.add("frames", static_cast<long long>(loop.frames()));
  j.add("game_seconds", loop.engine().time());
  j.add("wall_seconds", loop.wall_seconds());
  j.add("frame_ms_p50", loop.stats().percentile(0.5));
  j.add("frame_ms_p99", loop.stats().percentile(0.99));
  j.add("peak_rss_mb", peak_rss_mb());
  services.add_report_fields(j);
  std::cout << j.str() << std::endl;
}

}  // namespace

int run_program(const Options& o) {
  if (o.help) {
    std::cout << usage();
    return 0;
  }
  if (o.headless && !o.frames && !o.seconds && !o.script) {
    std::cerr << "taxishift: a headless run needs --frames, --seconds or --script\n";
    return 2;
  }
  std::string data_dir = o.data_dir.value_or(platform::Prefs::default_data_dir());
  open_data_folder(data_dir);
  foundation::SecureStore::Init();
  platform::Random::seed(
      o.seed.value_or(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));

  int status = 0;
  {
    platform::Engine engine;
    Services services(engine, o);
    if (!services.ok()) {
      std::cerr << "taxishift: " << services.error() << "\n";
      return 1;
    }
    content::register_game_scenes(engine);
    if (!load_start_scene(engine, o)) {
      std::cerr << "taxishift: no scene named '" << o.scene.value_or("") << "'\n";
      return 2;
    }
    bool fixed_time = o.headless || o.script.has_value();
    GameLoop loop(engine, o.frame_time, fixed_time, services.presenter());
    services.attach(loop);
    double start_time = engine.time();

    if (o.script) {
      ScriptRunner runner(loop);
      services.add_script_commands(runner);
      std::ifstream file;
      std::istream* in = &std::cin;
      if (*o.script != "-") {
        file.open(*o.script);
        if (!file) {
          std::cerr << "taxishift: cannot read script " << *o.script << "\n";
          return 2;
        }
        in = &file;
      }
      if (!runner.run(*in, *o.script == "-" ? "stdin" : *o.script)) {
        std::cerr << "taxishift: " << runner.error() << "\n";
        status = 1;
      }
    } else {
      while (!limits_reached(loop, o, start_time) && loop.step()) {
      }
    }
    if (o.screenshot && !services.save_screenshot(*o.screenshot)) status = status ? status : 1;
    if (o.report_json) print_report(loop, services);
    services.end_of_run();
  }
  if (!platform::Prefs::close() && o.headless) {
    std::cerr << "taxishift: progress was not saved: " << platform::Prefs::problem() << "\n";
    if (status == 0) status = 1;
  }
  return status;
}

}  // namespace app
