/*
 * Follows a target by position alone; once the target is gone, the marker stays where it was.
 */
#include "traffic/point.hpp"

#include "platform/core/game_object.hpp"

namespace traffic {

void Point::on_update() {
  if (!isReady) return;
  if (platform::GameObject* target = Target.get()) {
    transform().set_position(target->transform().position() + platform::Vec3{0, height, 0});
  }
}

}  // namespace traffic
