/*
 * Each frame the knob slides toward the place for the chosen direction; ChangeDir only flips that
 * choice and passes it to the game manager, if there is one.
 */
#include "driving/dr_object.hpp"

#include "foundation/game_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/rect_transform.hpp"

namespace driving {

void DR_Object::on_create() {
  instance = this;
  if (platform::Transform* first = transform().child(0)) {
    circ = first->game_object().get_component<platform::RectTransform>();
  }
}

void DR_Object::on_destroy() {
  if (instance == this) instance = nullptr;
}

void DR_Object::on_update() {
  platform::RectTransform* rect = circ.get();
  if (!rect) return;
  platform::Transform& knob = rect->transform();
  platform::Vec3 target = isRear ? BottomPos : TopPos;
  // Covers a fraction of the remaining gap: at speed 10 and a 0.02 s frame, a fifth, so the knob
  // slows as it arrives.
  knob.set_local_position(platform::lerp(knob.local_position(), target, platform::Time::delta_time() * speed));
}

void DR_Object::ChangeDir() {
  isRear = !isRear;
  if (foundation::GameManager::instance) foundation::GameManager::instance->OnChangedGear(isRear);
}

}  // namespace driving
