/*
 * Applies drag and downforce to a moving, non-kinematic Rigidbody in the physics step.
 */
#include "platform/vehicle/vehicle_aero_drag.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/rigidbody.hpp"

namespace platform {

void VehicleAeroDrag::on_fixed_update() {
  Rigidbody* rb = get_component<Rigidbody>();
  if (!rb || rb->is_kinematic()) return;
  Vec3 v = rb->velocity();
  float s = v.length();
  if (s < 1e-3f) return;
  float fwd = dot(v, transform().forward());
  // v * s has length s², so 0.9 at 20 m/s gives 360 N of drag.
  rb->add_force(v * (-drag_coefficient * s) - transform().up() * (downforce_coefficient * fwd * fwd));
}

}  // namespace platform
