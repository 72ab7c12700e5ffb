/*
 * Stores in a routine's promise what it is waiting for, and unlinks an awaited routine from its
 * parent when it ends.
 */
#include "platform/core/routine.hpp"

#include <exception>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace platform {

void Routine::promise_type::unhandled_exception() {
  log("A routine threw an exception; the program stops");
  std::terminate();
}

void Routine::await_resume() noexcept {
  if (handle_) {
    // The finished routine's frame is destroyed with its Routine, so the parent must not keep a
    // handle to it.
    if (auto parent = handle_.promise().continuation) parent.promise().child = nullptr;
  }
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
  Engine& e = Engine::current();
  auto& p = h.promise();
  p.wait = kind;
  p.until = std::move(until);
  p.resume_frame = e.frame_count();
  switch (kind) {
    case Routine::WaitKind::GameTime:
      // An absolute time: waiting 0.5 at 10.0 stores 10.5.
      p.resume_at = e.time() + seconds;
      break;
    case Routine::WaitKind::RealTime:
      p.resume_at = e.unscaled_time() + seconds;
      break;
    default:
      p.resume_at = 0;
      break;
  }
}

}  // namespace platform
