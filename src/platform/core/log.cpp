#include "platform/core/log.hpp"

#include <cstdio>
#include <mutex>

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
    std::fflush(s.file);
  }
  if (s.capturing) s.captured.emplace_back(line);
}

void Log::set_file(const std::string& path) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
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
