#pragma once
// Automation scripts: one command per line, "#" starts a comment. A script drives the real game
// loop; the first failed expectation stops it with a message naming the line. A line may hold
// 1 MiB and a script 64 MiB, so that a stream without line breaks cannot fill the memory.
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

  static constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

  // Runs every line; false on the first failure, with `error()` telling why.
  bool run(std::istream& in, const std::string& source_name);
  const std::string& error() const { return error_; }
  // Lines printed by "print" and the other print commands, which also go to standard output.
  const std::vector<std::string>& output() const { return output_; }
  void print(const std::string& line);
  bool window_closed() const { return window_closed_; }

  // Later features add their own commands.
  void add_command(const std::string& name, std::size_t min_args, Command c);

  // Adds to what "print PATH" shows of an object (a vehicle's speed and gear, ...).
  void add_describer(std::function<std::string(platform::GameObject&)> d) { describers_.push_back(std::move(d)); }

  // Asked before every frame a command runs; a message stops the script with that error (a
  // limit on the run's length).
  void set_frame_guard(std::function<std::string()> guard) { frame_guard_ = std::move(guard); }

  // Runs frames for a command; an error when the frame guard stops the script.
  std::string step_frames(long n) { return run_frames(n); }

  // Splits a line into words; double quotes group words ("Player Position X").
  static Args split(const std::string& line);

 private:
  struct Entry {
    std::size_t min_args;
    Command run;
  };
  enum class LineRead { Line, End, TooLong };
  static LineRead read_line(std::istream& in, std::string& line);
  void add_core_commands();
  std::string run_frames(long n);

  GameLoop& loop_;
  std::map<std::string, Entry> commands_;
  std::string error_;
  std::vector<std::string> output_;
  bool window_closed_ = false;
  std::vector<std::function<std::string(platform::GameObject&)>> describers_;
  std::function<std::string()> frame_guard_;
};

// Formats a float the way scripts print and compare them.
std::string format_number(double v);

}  // namespace app
