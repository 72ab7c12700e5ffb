/*
 * Builds a job for each animation call and hands it to the runner component on the target object.
 * The job is shared between the runner and the returned handle, so chained setters edit the very
 * job the runner will step. The runner skips a job during the frame that made it, which lets
 * setters called in that frame apply before the first step. Cancelling only marks the job done.
 */
#include "platform/anim/tween.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

namespace platform {

namespace {

std::shared_ptr<TweenJob> job_for(std::optional<AnimatedProperty> p, AnimValue to, float seconds) {
  auto job = std::make_shared<TweenJob>();
  job->property = p;
  job->to = to;
  // A negative duration becomes 0, which the runner finishes on the job's first step after any
  // delay.
  job->duration = std::max(seconds, 0.0f);
  job->created_frame = Time::frame_count();
  return job;
}

}  // namespace

Tween Tween::start(GameObject& target, std::shared_ptr<TweenJob> job) {
  TweenRunner* runner = target.get_component<TweenRunner>();
  if (!runner) runner = &target.add_component<TweenRunner>();
  // Passes a copy of the pointer, so it must come before the move below; `add` dereferences the
  // job.
  runner->add(job);
  Tween t;
  t.job_ = std::move(job);
  t.runner_ = runner;
  return t;
}

Tween Tween::move(GameObject& target, Vec3 to, float seconds) {
  return start(target, job_for(AnimatedProperty::LocalPosition, to_anim_value(to), seconds));
}

Tween Tween::scale(GameObject& target, Vec3 to, float seconds) {
  return start(target, job_for(AnimatedProperty::LocalScale, to_anim_value(to), seconds));
}

Tween Tween::rotate(GameObject& target, Vec3 to, float seconds) {
  return start(target, job_for(AnimatedProperty::LocalEuler, to_anim_value(to), seconds));
}

Tween Tween::fade(GameObject& target, float alpha, float seconds) {
  return start(target, job_for(AnimatedProperty::Alpha, to_anim_value(alpha), seconds));
}

Tween Tween::color(GameObject& target, Color to, float seconds) {
  return start(target, job_for(AnimatedProperty::Color, to_anim_value(to), seconds));
}

Tween Tween::value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> on_value) {
  auto job = job_for(std::nullopt, to_anim_value(to), seconds);
  // Set here because the runner reads a start value only for jobs with a property.
  job->from = to_anim_value(from);
  job->on_value = std::move(on_value);
  return start(owner, std::move(job));
}

void Tween::cancel_all(GameObject& target) {
  if (auto* runner = target.get_component<TweenRunner>()) runner->cancel_all();
}

Tween& Tween::ease(Ease curve) {
  if (job_) job_->curve = curve;
  return *this;
}

Tween& Tween::unscaled(bool on) {
  if (job_) job_->unscaled = on;
  return *this;
}

Tween& Tween::delay(float seconds) {
  // The runner counts this down in place, so setting it on a running tween holds that tween for
  // the new time.
  if (job_) job_->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::on_complete(std::function<void()> fn) {
  if (job_) job_->on_complete = std::move(fn);
  return *this;
}

void Tween::cancel() {
  if (job_) job_->done = true;
}

bool Tween::active() const { return job_ && !job_->done && runner_; }

}  // namespace platform
