#include "app/program.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>

#include "app/game_loop.hpp"
#include "app/json_writer.hpp"
#include "app/script_runner.hpp"
#include "app/services.hpp"
#include "content/game_scenes.hpp"
#include "foundation/secure_store.hpp"
#include "platform/clock/clock.hpp"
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

// The --frames or --seconds limit that the run has reached, or empty.
std::string limit_reached(const GameLoop& loop, const Options& o, double start_time) {
  if (o.frames && loop.frames() >= *o.frames) return "the --frames limit of " + std::to_string(*o.frames);
  if (o.seconds && loop.engine().time() - start_time >= *o.seconds - 1e-6) {
    return "the --seconds limit of " + format_number(*o.seconds);
  }
  return {};
}

bool run_ends(const GameLoop& loop, const Options& o, double start_time) {
  if (!limit_reached(loop, o, start_time).empty()) return true;
  // A frozen game (a game-over panel) would never reach the time limit.
  return o.seconds && loop.frozen_frames() >= 60;
}

// The exit status: 0 when every line passed, 1 when one failed, 2 when the script cannot be
// read; a failure is printed.
int run_script(ScriptRunner& runner, const GameLoop& loop, const Options& o, double start_time) {
  const std::string& path = *o.script;
  // The limits bound a script too: one that needs more frames fails instead of running on.
  runner.set_frame_guard([&loop, &o, start_time]() -> std::string {
    std::string limit = limit_reached(loop, o, start_time);
    return limit.empty() ? limit : "the script needs more than " + limit;
  });
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
      std::cerr << "taxishift: the script " << path << " is a folder, not a file\n";
      return 2;
    }
    file.open(path, std::ios::binary);
    if (!file) {
      std::cerr << "taxishift: cannot read script " << path << "\n";
      return 2;
    }
    in = &file;
  }
  if (!runner.run(*in, path == "-" ? "stdin" : path)) {
    std::cerr << "taxishift: " << runner.error() << "\n";
    return 1;
  }
  return 0;
}

void print_report(const GameLoop& loop, const Services& services) {
  JsonObject j;
  j.add("frames", static_cast<long long>(loop.frames()));
  j.add("game_seconds", loop.engine().time());
  j.add("wall_seconds", loop.wall_seconds());
  j.add("frame_ms_p50", loop.stats().percentile(0.5));
  j.add("frame_ms_p99", loop.stats().percentile(0.99));
  j.add("peak_rss_mb", peak_rss_mb());
  if (loop.first_frame_seconds() >= 0) j.add("first_frame_seconds", loop.first_frame_seconds());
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
  // The key derivation is slow by design (tens of milliseconds); it runs while the window opens,
  // and nothing reads the secure store before the first scene is built.
  std::future<bool> secure_store = std::async(std::launch::async, [] { return foundation::SecureStore::Init(); });
  if (o.clock) platform::Clock::set(*o.clock);
  platform::Random::seed(
      o.seed.value_or(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));

  int status = 0;
  {
    platform::Engine engine;
    Services services(engine, o);
    secure_store.get();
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
      status = run_script(runner, loop, o, start_time);
      if (status == 2) return status;
    } else {
      while (!run_ends(loop, o, start_time) && loop.step()) {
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
