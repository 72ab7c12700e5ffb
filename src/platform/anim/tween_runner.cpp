/*
 * Advances one object's tween jobs on each update and passes the values to a property or a
 * callback. Replacing, cancelling and finishing only set `done`; jobs leave the list at the end of
 * on_update, so callbacks can add or cancel while it is being walked. A job waits out its delay,
 * then captures its start value, then runs.
 */
#include "platform/anim/tween_runner.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

namespace platform {

void TweenRunner::add(std::shared_ptr<TweenJob> job) {
  if (job->property) {
    for (auto& j : jobs_) {
      if (j->property == job->property) j->done = true;
    }
  }
  jobs_.push_back(std::move(job));
}

void TweenRunner::cancel_all() {
  for (auto& j : jobs_) j->done = true;
}

void TweenRunner::on_update() {
  const std::uint64_t frame = Time::frame_count();
  // By index: a completion callback may add tweens, which wait for the next frame.
  for (std::size_t i = 0; i < jobs_.size(); ++i) {
    // Held by copy, since a callback that adds a job can reallocate the vector.
    std::shared_ptr<TweenJob> job = jobs_[i];
    if (job->done || job->created_frame == frame) continue;
    step(*job);
  }
  jobs_.erase(std::remove_if(jobs_.begin(), jobs_.end(), [](const auto& j) { return j->done; }), jobs_.end());
}

void TweenRunner::step(TweenJob& job) {
  float dt = job.unscaled ? Time::unscaled_delta_time() : Time::delta_time();
  if (job.delay > 0) {
    // Time left over from the delay goes to the animation: a 0.05 s delay and a 0.08 s step leave
    // 0.03 s.
    const float used = std::min(job.delay, dt);
    job.delay -= used;
    dt -= used;
    if (job.delay > 0) return;
  }
  if (!job.started) {
    job.started = true;
    if (job.property) {
      job.from = read_property(game_object(), *job.property);
      if (*job.property == AnimatedProperty::LocalEuler) job.from = nearest_turn(job.from, job.to);
    }
  }
  job.elapsed += dt;
  const bool finished = job.elapsed >= job.duration;
  // A zero duration counts as finished at elapsed 0, so the division is not reached.
  const AnimValue v = finished ? job.to : lerp(job.from, job.to, ease(job.curve, job.elapsed / job.duration));
  if (job.property) {
    write_property(game_object(), *job.property, v);
  } else if (job.on_value) {
    job.on_value(v[0]);
  }
  if (!finished) return;
  // Set before the callback, so the handle already reads as inactive inside it.
  job.done = true;
  if (job.on_complete) {
    auto fn = std::move(job.on_complete);  // runs once, even if it starts another tween
    fn();
  }
}

}  // namespace platform
