/*
 * Turns and zooms a camera round a target by finger and wheel. Input changes the angles and
 * distanceMax, from which a desired place is worked out and approached a little each frame. The
 * settling_ flag keeps that approach going after a wheel step, when no finger is down.
 */
#include "cameras/showroom/zoom_camera.hpp"

#include <algorithm>

#include "cameras/showroom/smooth_touch_rotate.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/physics.hpp"

namespace cameras {

namespace {

constexpr float kFollowRate = 15;   // of the way per second, toward the place and rotation
constexpr float kSettled = 0.005f;  // m: close enough to the wheel's radius to stop easing

}  // namespace

float ZoomCamera::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

// Starts from the camera's placed pose, with signed angles so that the pitch limits apply
// properly.
void ZoomCamera::Fixed() {
  const platform::Vec3 e = transform().euler_angles();
  x = platform::wrap_angle(e.y);
  y = platform::wrap_angle(e.x);
  distanceMax = distance;
}

void ZoomCamera::on_start() { Fixed(); }

void ZoomCamera::on_late_update() {
  const platform::GameObject* t = target.get();
  if (!t) return;
  const platform::Input& input = platform::Engine::current().input();
  if (input.scroll() != 0) {
    distanceMax = std::clamp(distanceMax - input.scroll() * wheelStep, wheelMin, wheelMax);
    settling_ = true;
  }
  // The finger counts while it is down on the touch area, not while it works a button or a slider.
  const platform::Touch* finger = SmoothTouchRotate::CamRot ? input.touch(SmoothTouchRotate::FingerID) : nullptr;
  // With neither a finger nor a zoom under way the camera stays put, even if the target moves.
  if (!finger && !settling_) return;
  if (finger) {
    x += finger->delta.x * xSpeed * 0.002f;
    y -= finger->delta.y * ySpeed * 0.002f;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
  }
  const platform::Quat rotation = platform::Quat::euler(y, x, 0);
  zoom = distanceMax;
  const platform::Vec3 centre = t->transform().position();
  platform::RaycastHit hit;
  // Tests the full wanted distance, not the current one, so the camera can move out again once the
  // way is free.
  if (platform::Physics::linecast(centre, centre + rotation * platform::Vec3{0, 0, -distanceMax}, layerMask, hit)) {
    distance = hit.distance - 0.5f;
  } else {
    distance = zoom;
  }
  platform::Vec3 desired = centre + rotation * platform::Vec3{0, 0, -distance - 0.5f};
  platform::RaycastHit floor;
  // With ground within 15 cm below the camera, the goal is raised by 1 cm.
  if (platform::Physics::raycast(transform().position(), platform::Vec3{0, -1, 0}, 0.15f, layerMask, floor)) {
    desired.y += 0.01f;
  }
  const float f = platform::clamp01(platform::Time::delta_time() * kFollowRate);
  transform().set_rotation(platform::Quat::slerp(transform().rotation(), rotation, f));
  transform().set_position(platform::lerp(transform().position(), desired, f));
  // Easing by a fraction never quite arrives, so a small remaining distance ends it.
  if (settling_ && !finger && platform::distance(transform().position(), desired) < kSettled) settling_ = false;
}

}  // namespace cameras
