#pragma once
// Timed routines as C++20 coroutines. A routine belongs to a component's object, runs its body at
// once up to its first wait, and is resumed by the engine between frames:
//
//   platform::Routine Blink(Light& l) {
//     while (true) { l.toggle(); co_await platform::wait_seconds(0.5f); }
//   }
//   RoutineHandle h = start_routine(Blink(light));
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

class Routine {
 public:
  enum class WaitKind { None, NextFrame, GameTime, RealTime, Until };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double resume_at = 0;  // game or real time, by `wait`
    std::uint64_t resume_frame = 0;
    std::function<bool()> until;
    std::coroutine_handle<promise_type> child;         // innermost routine being awaited
    std::coroutine_handle<promise_type> continuation;  // routine awaiting this one

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto cont = h.promise().continuation;
        if (cont) return cont;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle release() { return std::exchange(handle_, nullptr); }

  // `co_await other_routine()` runs the other routine to its end inside this one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().continuation = parent;
    parent.promise().child = handle_;
    return handle_;
  }
  void await_resume() noexcept;

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  Handle handle_;
};

// Identifies a started routine; 0 is none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
// Sets the waiting state of the routine that awaits it.
struct WaitAwaiter {
  Routine::WaitKind kind;
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the first frame at which `seconds` of scaled game time have passed.
inline detail::WaitAwaiter wait_seconds(float seconds) { return {Routine::WaitKind::GameTime, seconds, {}}; }
// Resumes after `seconds` of unscaled time, even while the game is frozen.
inline detail::WaitAwaiter wait_realtime(float seconds) { return {Routine::WaitKind::RealTime, seconds, {}}; }
// Resumes in the next frame's routine pass.
inline detail::WaitAwaiter next_frame() { return {Routine::WaitKind::NextFrame, 0, {}}; }
// Resumes on the first routine pass in which `pred` holds.
inline detail::WaitAwaiter wait_until(std::function<bool()> pred) {
  return {Routine::WaitKind::Until, 0, std::move(pred)};
}

}  // namespace platform
