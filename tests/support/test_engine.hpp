#pragma once
// Helpers for tests that run the real engine loop: a fresh engine, fixed frame times, and a
// temporary folder that is removed afterwards.
#include <stdexcept>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Runs `frames` frames of `dt` seconds each.
void run_frames(platform::Engine& engine, int frames, float dt = 1.0f / 60.0f);
// Runs frames of `dt` until `seconds` of game time have passed (at least one frame).
void run_seconds(platform::Engine& engine, double seconds, float dt = 1.0f / 60.0f);

// The object a reference names; a missing one fails the test instead of crashing it.
template <class T>
T& at(const platform::Ref<T>& r) {
  T* p = r.get();
  if (!p) throw std::runtime_error("missing object");
  return *p;
}

}  // namespace testing_support
