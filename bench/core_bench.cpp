// Cost of the engine's frame itself: an empty frame over many objects, and routines.
#include <benchmark/benchmark.h>

#include "platform/core/engine.hpp"

namespace {

struct Idle : platform::Component {
  int n = 0;
  void on_update() override { ++n; }
};

void BM_EmptyFrame10kObjects(benchmark::State& state) {
  platform::Engine engine;
  for (int i = 0; i < 10000; ++i) {
    platform::GameObject& o = engine.create_object("o");
    // Arg(0) leaves the objects without an Idle and Arg(1) gives one to each, so the gap between
    // the two results is the price of 10,000 on_update calls.
    if (state.range(0)) o.add_component<Idle>();
  }
  // One frame runs untimed, so first-frame work on the new objects stays out of the result.
  engine.run_frame(1.0f / 60);
  for (auto _ : state) engine.run_frame(1.0f / 60);
}
BENCHMARK(BM_EmptyFrame10kObjects)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

struct Waiter : platform::Component {
  // A wait of 0.1 s spans about six frames of 1/60 s, so in most timed frames a routine is only
  // waiting.
  platform::Routine Loop() {
    while (true) co_await platform::wait_seconds(0.1f);
  }
};

void BM_Frame1kRoutines(benchmark::State& state) {
  platform::Engine engine;
  for (int i = 0; i < 1000; ++i) {
    auto& w = engine.create_object("w").add_component<Waiter>();
    w.start_routine(w.Loop());
  }
  for (auto _ : state) engine.run_frame(1.0f / 60);
}
BENCHMARK(BM_Frame1kRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
