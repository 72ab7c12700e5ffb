#pragma once
// The engine's services for one run of the program: the physics world, sound, pointer events,
// and (in a window) drawing; plus what the run adds to scripts and to the report.
#include <memory>
#include <string>

#include "app/game_loop.hpp"
#include "app/json_writer.hpp"
#include "app/options.hpp"
#include "app/script_runner.hpp"
#include "platform/core/engine.hpp"

namespace app {

class Services {
 public:
  Services(platform::Engine& engine, const Options& options);
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // The window the loop presents frames in; null when headless.
  Presenter* presenter() const;
  // Hooks the run's drivers (the autopilot) into the loop.
  void attach(GameLoop& loop);
  void add_script_commands(ScriptRunner& runner);
  void add_report_fields(JsonObject& report) const;  // samples the taxi loop one last time
  bool save_screenshot(const std::string& path);
  // The player quits: a shift in progress counts in the statistics, as it does when the player
  // leaves it for the menu.
  void end_of_run();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

}  // namespace app
