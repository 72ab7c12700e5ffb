/*
 * Poses the visible wheel each frame from the suspension length, steering angle, camber and spin
 * rate, advancing only the spin angle itself.
 */
#include "platform/vehicle/vehicle_wheel.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "platform/vehicle/vehicle_dynamics.hpp"

namespace platform {

Collider* VehicleWheel::ground() const { return ground_.get(); }

// Judged by position in the car's frame, or the parent's without a car; with neither, the wheel's
// own position is its origin and the answer is false.
bool VehicleWheel::is_left() const {
  const GameObject* o = game_object().parent();
  const VehicleDynamics* car = o ? o->get_component_in_parent<VehicleDynamics>() : nullptr;
  const Transform& frame = car ? car->transform() : (o ? o->transform() : transform());
  return frame.inverse_transform_point(transform().position()).x < 0;
}

void VehicleWheel::on_update() {
  GameObject* m = model.get();
  if (!m) {
    Transform* first = transform().child(0);
    if (!first) return;
    m = &first->game_object();
  }
  // Wrapping at 360 keeps the angle small, so float precision holds on long drives.
  spin_angle_ = std::fmod(spin_angle_ + spin_rate_ * Time::delta_time() * kRadToDeg, 360.0f);
  float lean = (is_left() ? -1.0f : 1.0f) * params_.camber;
  m->transform().set_local_position({0, -length_, 0});
  // The rightmost turn applies first: the wheel spins about its axle, then leans, then steers, so
  // the axle follows camber and steering.
  m->transform().set_local_rotation(Quat::axis_angle(Vec3::up(), steer_angle_) *
                                    Quat::axis_angle(Vec3::forward(), lean) *
                                    Quat::axis_angle(Vec3::right(), spin_angle_));
}

}  // namespace platform
