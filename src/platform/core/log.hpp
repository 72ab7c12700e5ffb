#pragma once
// The debug log: plain lines without levels, to stderr and, once a file is set, to that file.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
 public:
  static void write(std::string_view line);
  // Appends every later line to this file as well; an empty path closes the file. The file is
  // created private (0600) and a symbolic link in its place is refused: false, and logged.
  static bool set_file(const std::string& path);
  // Lines are also kept in memory while capturing, so tests can read them.
  static void begin_capture();
  static std::vector<std::string> end_capture();
  static void set_stderr_enabled(bool on);
};

// Shorthand used across the game: log("Net Var").
inline void log(std::string_view line) { Log::write(line); }

}  // namespace platform
