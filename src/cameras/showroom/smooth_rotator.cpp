/*
 * Collects drags into a target and eases the orbit camera's angles toward it.
 */
#include "cameras/showroom/smooth_rotator.hpp"

#include "cameras/showroom/pelo_camera_orbit.hpp"
#include "platform/core/time.hpp"

namespace cameras {

void SmoothRotator::on_drag(const platform::PointerEvent& e) { m_x_y = m_x_y + platform::Vec2{e.delta.x, -e.delta.y}; }

void SmoothRotator::on_update() {
  PeloCameraOrbit* orbit = camScript.get();
  if (!orbit) return;
  // At Speed 10 a 0.02 s frame closes a fifth of the gap.
  const float t = platform::clamp01(platform::Time::delta_time() * Speed);
  orbit->x_y = orbit->x_y + (m_x_y - orbit->x_y) * t;
}

}  // namespace cameras
