/*
 * Works out the rig's pose in each late update from the car's transform. In an anchored view it
 * copies the anchor's pose outright; in the chase view, or when the named anchor is not found, it
 * eases a stored yaw and height towards the car's. The placed flag links the methods: a change of
 * car or view clears it, and the next chase update then starts from the exact target values.
 */
#include "content/play/play_follow_camera.hpp"

#include <cmath>

#include "navigation/mini_map_camera.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"

namespace content {

using platform::Quat;
using platform::Vec3;

void PlayFollowCamera::on_create() { instance = this; }

void PlayFollowCamera::on_destroy() {
  // Clears the shared pointer only while it still names this rig, so a newer rig that has taken it
  // over stays registered.
  if (instance.get() == this) instance.reset();
}

void PlayFollowCamera::on_start() {
  if (platform::GameObject* c = car.get()) SetPlayerCar(*c);
}

void PlayFollowCamera::SetPlayerCar(platform::GameObject& c) {
  car = &c;
  placed = false;
  // The minimap camera may be created after this rig; on_start hands the car over again.
  if (navigation::MiniMapCamera* mini = navigation::MiniMapCamera::instanca.get()) mini->_car = &c;
}

void PlayFollowCamera::ChangeCamera(bool isFirstForCamClipPlane) {
  auto* cam = get_component<platform::Camera>();
  if (isFirstForCamClipPlane) {
    if (cam) cam->set_near_clip_plane(0.3f);
    return;
  }
  // Steps 0, 1, 2 and back to 0. The anchored views use a nearer clip plane so that parts of the
  // car close to the eye are not cut away.
  view = static_cast<View>((static_cast<int>(view) + 1) % 3);
  if (cam) cam->set_near_clip_plane(view == View::Chase ? 0.3f : 0.05f);
  placed = false;
}

platform::Transform* PlayFollowCamera::Anchor() const {
  platform::GameObject* c = car.get();
  if (!c || view == View::Chase) return nullptr;
  return c->transform().find(view == View::DriverSeat ? DriverSeatAnchor : WheelViewAnchor);
}

void PlayFollowCamera::Snap() {
  placed = false;
  on_late_update();
}

void PlayFollowCamera::on_late_update() {
  platform::GameObject* c = car.get();
  if (!c) return;
  platform::Transform& target = c->transform();
  if (platform::Transform* anchor = Anchor()) {
    transform().set_position_and_rotation(anchor->position(), anchor->rotation());
    return;
  }
  Vec3 fwd = target.forward();
  float target_yaw = std::atan2(fwd.x, fwd.z) * platform::kRadToDeg;
  float target_height = target.position().y + height;
  float dt = platform::Engine::current().delta_time();
  if (!placed) {
    yaw = target_yaw;
    currentHeight = target_height;
    placed = true;
  } else {
    // Exponential smoothing that does not depend on the frame rate.
    float ky = 1 - std::exp(-rotationDamping * dt);
    float kh = 1 - std::exp(-heightDamping * dt);
    // The wrapped difference turns the rig the short way round: from 170 towards -170 degrees it
    // is 20, not -340. At 60 frames a second and a damping of 3, ky is about 0.049.
    yaw += platform::wrap_angle(target_yaw - yaw) * ky;
    currentHeight += (target_height - currentHeight) * kh;
  }
  Vec3 behind = Quat::euler(0, yaw, 0) * Vec3{0, 0, -distance};
  Vec3 pos = target.position() + behind;
  pos.y = currentHeight;
  transform().set_position(pos);
  transform().look_at(target.position() + Vec3{0, heightOffset, 0});
}

}  // namespace content
