#include "platform/vehicle/vehicle_arcade_assist.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_dynamics.hpp"
#include "platform/vehicle/vehicle_wheel.hpp"

namespace platform {

namespace {
// The car's slide angle: positive when it travels to the right of where it points.
float slide_angle(const Rigidbody& rb, const Transform& t) {
  Vec3 v = rb.velocity();
  float fwd = dot(v, t.forward());
  if (fwd < 3) return 0;
  return std::atan2(dot(v, t.right()), fwd);
}
}  // namespace

float VehicleArcadeAssist::adjust_steering(float input, const VehicleDynamics& car) const {
  const Rigidbody* rb = car.get_component<Rigidbody>();
  if (!rb) return input;
  float speed = std::fabs(car.forward_speed());
  float steer = input * (1.0f - speed_steer_limit * clamp01(speed / 40.0f));
  steer += counter_steer * slide_angle(*rb, car.transform());
  return std::clamp(steer, -1.0f, 1.0f);
}

void VehicleArcadeAssist::on_fixed_update() {
  Rigidbody* rb = get_component<Rigidbody>();
  VehicleDynamics* car = get_component<VehicleDynamics>();
  if (!rb || !car || rb->is_kinematic()) return;
  int grounded = 0;
  float steer_deg = 0;
  for (VehicleWheel* w : car->wheels()) {
    if (w->grounded()) ++grounded;
    if (w->front) steer_deg = w->steer_angle();
  }
  if (grounded < 2) return;
  Vec3 up = transform().up();
  float yaw_rate = dot(rb->angular_velocity(), up);
  float fwd = car->forward_speed();
  float expected = fwd * std::tan(steer_deg * kDegToRad) / std::max(car->wheelbase(), 0.5f);
  float excess = yaw_rate - expected;
  // Only yaw beyond what the steering asks is taken away, in the direction of the excess.
  if (std::fabs(excess) < 0.05f || yaw_rate * excess <= 0) return;
  float inertia = rb->inertia_tensor().y;
  rb->add_torque(up * (-excess * inertia * yaw_damping));
}

}  // namespace platform
