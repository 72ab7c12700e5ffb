/*
 * Keeps a yaw, a height and a distance that ease toward the car's, and rebuilds the camera's pose
 * from them after the frame's updates. snap() clears placed_, so the next follow that has a target
 * takes the resting values without easing.
 */
#include "platform/vehicle/vehicle_chase_camera.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

namespace platform {

namespace {
float yaw_of(Vec3 forward) { return std::atan2(forward.x, forward.z) * kRadToDeg; }
// Share of the remaining gap closed in dt, chosen so that the frame rate does not change the pace;
// rate 3 over 0.02 s closes about 6%.
float blend(float dt, float rate) { return 1.0f - std::exp(-rate * dt); }
}  // namespace

void VehicleChaseCamera::on_start() { snap(); }

void VehicleChaseCamera::snap() {
  placed_ = false;
  follow(0);
}

void VehicleChaseCamera::on_late_update() { follow(Time::delta_time()); }

void VehicleChaseCamera::follow(float dt) {
  GameObject* car = target.get();
  if (!car) return;
  const Transform& ct = car->transform();
  Vec3 fwd = ct.forward();
  float want_yaw = yaw_of(Vec3{fwd.x, 0, fwd.z}.length_squared() > 1e-6f ? fwd : Vec3::forward()) + yaw_angle;
  float want_y = ct.position().y + height;
  if (!placed_) {
    yaw_ = want_yaw;
    y_ = want_y;
    dist_ = distance;
    placed_ = true;
  } else {
    // Wrapped to turn the short way: from 170 to -170 is 20 degrees, not 340.
    yaw_ += wrap_angle(want_yaw - yaw_) * blend(dt, rotation_damping);
    y_ = lerp(y_, want_y, blend(dt, height_damping));
    dist_ = lerp(dist_, distance, blend(dt, distance_damping));
  }
  Quat heading = Quat::axis_angle(Vec3::up(), yaw_);
  Vec3 pos = ct.position() - heading * Vec3::forward() * dist_;
  pos.y = y_;
  Vec3 look = ct.position() + Vec3::up() * look_height;
  Vec3 dir = look - pos;
  if (dir.length_squared() < 1e-8f) return;
  Quat r = Quat::look_rotation(dir) * Quat::axis_angle(Vec3::right(), -pitch_angle);
  transform().set_position_and_rotation(pos, r);
}

}  // namespace platform
