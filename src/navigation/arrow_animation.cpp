/*
 * Slides the object along its local Z, flipping the sign of the step when the timer runs out.
 */
#include "navigation/arrow_animation.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

namespace navigation {

void ArrowAnimation::on_update() {
  const float dt = platform::Time::delta_time();
  timer += dt;
  if (timer > kSwingSeconds) {
    // The overshoot is dropped, so a swing lasts whole frames.
    timer = 0;
    direction = direction == 0.3f ? -0.3f : 0.3f;
  }
  transform().translate({0, 0, dt * kSpeed * direction}, platform::Space::Self);
}

}  // namespace navigation
