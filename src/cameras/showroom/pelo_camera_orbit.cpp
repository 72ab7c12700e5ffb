#include "cameras/showroom/pelo_camera_orbit.hpp"

#include <algorithm>

#include "cameras/showroom/smooth_rotator.hpp"

namespace cameras {

float PeloCameraOrbit::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void PeloCameraOrbit::on_start() {
  // Signed angles, so that a camera looking a little up starts a little up rather than at 350°.
  const platform::Vec3 e = transform().euler_angles();
  x_y = {platform::wrap_angle(e.y), platform::wrap_angle(e.x)};
  if (SmoothRotator* sr = SR.get()) sr->m_x_y = x_y;
}

void PeloCameraOrbit::on_late_update() {
  const platform::GameObject* target = Target.get();
  if (!target) return;
  x_y.y = ClampAngle(x_y.y, yMinLimit, yMaxLimit);
  const platform::Quat rotation = platform::Quat::euler(x_y.y, x_y.x, 0);
  transform().set_position_and_rotation(target->transform().position() + rotation * platform::Vec3{0, 0, -Distance},
                                        rotation);
}

}  // namespace cameras
