/*
 * Filters the body's collisions down to separate, hard, horizontal impacts and passes those to the
 * crash component.
 */
#include "taxi/crash_event.hpp"

#include <cmath>

#include "foundation/layers.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "taxi/criminal_crash.hpp"

namespace taxi {

void CrashEvent::on_collision_enter(const platform::Collision& collision) {
  const platform::Collider* other = collision.collider;
  if (!other || other->is_trigger() || other->layer() == foundation::layers::Ground) return;
  const platform::Vec3 v = collision.relative_velocity;
  // Height is ignored: a velocity of (3, -9, 4) measures exactly 5 and counts.
  if (std::hypot(v.x, v.z) < kCrashSpeed) return;
  const double now = platform::Time::time();
  // Without the flag, the initial time of 0 would swallow a crash in the first second.
  if (reported && now - lastReport < kQuietSeconds) return;
  Criminal_Crash* crash = Criminal_Crash::instance;
  // Leaving before the time is stored keeps the next impact reportable.
  if (!crash) return;
  reported = true;
  lastReport = now;
  crash->CrashInstance();
}

}  // namespace taxi
