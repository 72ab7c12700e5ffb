#include "navigation/arrow_tilt.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/render/camera.hpp"

namespace navigation {

void ArrowTilt::on_late_update() {
  const platform::Camera* camera = platform::Camera::main();
  platform::Transform* aim = transform().parent();
  if (!camera || !aim) return;
  const platform::Vec3 toCamera = camera->transform().position() - transform().position();
  if (toCamera.length() < 1e-4f) return;
  // In the aim's space +Z points at the target: z < 0 means the camera looks along the arrow.
  const platform::Vec3 local = aim->inverse_transform_direction(toCamera).normalized();
  const float noseUp = kMaxTilt * std::clamp(-local.z, -1.0f, 1.0f);
  transform().set_local_rotation(platform::Quat::euler(-noseUp, 0, 0));
}

}  // namespace navigation
