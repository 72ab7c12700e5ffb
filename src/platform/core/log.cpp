/*
 * Sends each line to up to three sinks: stderr, an open file and an in-memory list. One
 * process-wide state holds them. Its mutex is taken by every entry point, so lines from different
 * threads do not interleave and no sink changes in mid-line.
 */
#include "platform/core/log.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "platform/core/private_file.hpp"

namespace platform {

namespace {
struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  bool capturing = false;
  bool to_stderr = true;
  std::vector<std::string> captured;
};
LogState& state() {
  static LogState s;
  return s;
}
}  // namespace

void Log::write(std::string_view line) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.to_stderr) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file) {
    std::fwrite(line.data(), 1, line.size(), s.file);
    std::fputc('\n', s.file);
    // Flushed per line so that the last lines survive an abort.
    std::fflush(s.file);
  }
  if (s.capturing) s.captured.emplace_back(line);
}

bool Log::set_file(const std::string& path) {
  std::string error;
  std::FILE* file = nullptr;
  if (!path.empty()) {
    const int fd = open_private_file(path, O_APPEND, &error);
    if (fd >= 0 && !(file = ::fdopen(fd, "a"))) ::close(fd);
  }
  {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // The old file is closed even if the new one failed to open; file logging then stops.
    if (s.file) std::fclose(s.file);
    s.file = file;
  }
  if (path.empty() || file) return true;
  // Runs after the lock is released, because write takes the same non-recursive mutex and would
  // deadlock.
  write("Log: no log file: " + (error.empty() ? path : error));
  return false;
}

void Log::begin_capture() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.capturing = true;
  s.captured.clear();
}

std::vector<std::string> Log::end_capture() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.capturing = false;
  return std::move(s.captured);
}

void Log::set_stderr_enabled(bool on) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.to_stderr = on;
}

}  // namespace platform
