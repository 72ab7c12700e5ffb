/*
 * Turns the object each frame toward a point kTargetRaise above its target, if any.
 */
#include "navigation/arrow.hpp"

#include "platform/core/game_object.hpp"

namespace navigation {

void Arrow::on_update() {
  platform::GameObject* target = Target.get();
  if (!target) return;
  transform().look_at(target->transform().position() + platform::Vec3{0, kTargetRaise, 0});
}

}  // namespace navigation
