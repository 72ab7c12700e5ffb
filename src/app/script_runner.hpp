#pragma once
// Automation scripts: one command per line, "#" starts a comment. A script drives the real game
// loop; the first failed expectation stops it with a message naming the line.
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "app/game_loop.hpp"

namespace app {

class ScriptRunner {
 public:
  using Args = std::vector<std::string>;
  // Returns an error message, or empty on success.
  using Command = std::function<std::string(const Args&)>;

  explicit ScriptRunner(GameLoop& loop);

  // Runs every line; false on the first failure, with `error()` telling why.
  bool run(std::istream& in, const std::string& source_name);
  const std::string& error() const { return error_; }
  // Lines printed by "print".
  const std::vector<std::string>& output() const { return output_; }
  bool window_closed() const { return window_closed_; }

  // Later features add their own commands.
  void add_command(const std::string& name, std::size_t min_args, Command c);

  // Adds to what "print PATH" shows of an object (a vehicle's speed and gear, ...).
  void add_describer(std::function<std::string(platform::GameObject&)> d) { describers_.push_back(std::move(d)); }

  // Runs frames for a command; an error only when a command must stop (never today).
  std::string step_frames(long n) { return run_frames(n); }

  // Splits a line into words; double quotes group words ("Player Position X").
  static Args split(const std::string& line);

 private:
  struct Entry {
    std::size_t min_args;
    Command run;
  };
  void add_core_commands();
  std::string run_frames(long n);

  GameLoop& loop_;
  std::map<std::string, Entry> commands_;
  std::string error_;
  std::vector<std::string> output_;
  bool window_closed_ = false;
  std::vector<std::function<std::string(platform::GameObject&)>> describers_;
};

// Formats a float the way scripts print and compare them.
std::string format_number(double v);

}  // namespace app
