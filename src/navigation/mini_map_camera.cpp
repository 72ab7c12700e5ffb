/*
 * Moves the camera over the car and copies its heading each frame, while a static reference gives
 * access to the live instance.
 */
#include "navigation/mini_map_camera.hpp"

#include "platform/core/game_object.hpp"

namespace navigation {

using platform::Vec3;

void MiniMapCamera::on_create() { instanca = this; }

void MiniMapCamera::on_destroy() {
  // A newer instance may already hold the slot, and clearing it then would lose that one.
  if (instanca.get() == this) instanca.reset();
}

void MiniMapCamera::on_late_update() {
  platform::GameObject* car = _car.get();
  if (!car) return;
  platform::Transform& self = transform();
  const Vec3 car_pos = car->transform().position();
  self.set_position({car_pos.x, self.position().y, car_pos.z});
  const Vec3 own = self.euler_angles();
  self.set_euler_angles({own.x, car->transform().euler_angles().y, own.z});
}

}  // namespace navigation
