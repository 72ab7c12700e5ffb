/*
 * Keeps two records of host calls, a list in call order and a count per method name; call()
 * updates both and clear() empties both.
 */
#include "platform/host/recording_host.hpp"

#include <cstdio>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace platform {

bool RecordingHost::call(std::string_view method) {
  // Without an engine the call is still recorded, at time 0.
  Engine* engine = Engine::current_or_null();
  const double now = engine ? engine->time() : 0;
  char at[32];
  std::snprintf(at, sizeof at, "%.2f", now);
  log("Host request " + std::string(method) + " at " + at + " s");
  requests_.push_back({std::string(method), now});
  ++counts_[std::string(method)];
  return true;
}

int RecordingHost::count(std::string_view method) const {
  // The map's transparent std::less<> lets a string_view be looked up without building a string.
  auto it = counts_.find(method);
  return it == counts_.end() ? 0 : it->second;
}

void RecordingHost::clear() {
  requests_.clear();
  counts_.clear();
}

}  // namespace platform
