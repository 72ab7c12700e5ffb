// Store reads and writes against a real database file; every set is a synced transaction.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/log.hpp"
#include "platform/prefs/plain_prefs.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/prefs/secure_prefs.hpp"

namespace {

// A data folder in the temporary directory, open for the duration of one benchmark run.
class OpenStore {
 public:
  OpenStore() {
    // Keeps log lines on the terminal from mixing with the results and adding to the time.
    platform::Log::set_stderr_enabled(false);
    // mkdtemp replaces the X's inside this string. If it fails, dir_ stays empty, ok_ becomes
    // false and the destructor has no folder to delete.
    std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    ok_ =
        !dir_.empty() && platform::Prefs::open(dir_) && platform::SecurePrefs::Init("bench pass phrase", "bench salt");
  }
  // The store is closed before its files are deleted. The error_code overload keeps a failed
  // removal from throwing out of a destructor.
  ~OpenStore() {
    platform::Prefs::close();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  // A copy would close the store and delete the folder a second time.
  OpenStore(const OpenStore&) = delete;
  OpenStore& operator=(const OpenStore&) = delete;
  bool ok() const { return ok_; }

 private:
  std::string dir_;
  bool ok_ = false;
};

// A store about the size the game fills, so lookups and pages are realistic.
void fill(bool (*set_int)(const std::string&, std::int32_t)) {
  // Keys run from Key0 to Key299; the timed key, "Cash", is not one of them.
  for (int i = 0; i < 300; ++i) set_int("Key" + std::to_string(i), i);
}

// The setter is a template argument, so the plain and secure stores are timed by the same body.
template <bool (*SetInt)(const std::string&, std::int32_t)>
void set_int(benchmark::State& state) {
  OpenStore store;
  if (!store.ok()) return state.SkipWithError("store did not open");
  fill(SetInt);
  std::int32_t value = 0;
  for (auto _ : state) {
    // The value differs on each pass, so a write can't be skipped as unchanged.
    if (!SetInt("Cash", ++value)) return state.SkipWithError("set failed");
  }
}

template <bool (*SetInt)(const std::string&, std::int32_t), std::int32_t (*GetInt)(const std::string&, std::int32_t)>
void get_int(benchmark::State& state) {
  OpenStore store;
  if (!store.ok()) return state.SkipWithError("store did not open");
  fill(SetInt);
  SetInt("Cash", 1500);
  // Built once outside the loop, so that constructing the string is not timed.
  const std::string key = "Cash";
  for (auto _ : state) benchmark::DoNotOptimize(GetInt(key, 0));
}

void BM_PlainSetInt(benchmark::State& state) { set_int<&platform::PlainPrefs::SetInt>(state); }
void BM_PlainGetInt(benchmark::State& state) {
  get_int<&platform::PlainPrefs::SetInt, &platform::PlainPrefs::GetInt>(state);
}
void BM_SecureSetInt(benchmark::State& state) { set_int<&platform::SecurePrefs::SetInt>(state); }
void BM_SecureGetInt(benchmark::State& state) {
  get_int<&platform::SecurePrefs::SetInt, &platform::SecurePrefs::GetInt>(state);
}

BENCHMARK(BM_PlainSetInt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainGetInt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SecureSetInt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SecureGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
