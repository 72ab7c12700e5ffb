/*
 * Swaps the intro parts for the main camera through a delayed call made by name.
 */
#include "cameras/showroom/camera_animation.hpp"

namespace cameras {

namespace {

void set_active(const platform::Ref<platform::GameObject>& o, bool on) {
  if (platform::GameObject* g = o.get()) g->set_active(on);
}

}  // namespace

void CameraAnimation::on_create() {
  // The name must match the one on_start passes to invoke, so it is defined at creation, ahead of
  // the start.
  define_call("CameraEnbale", [this] { CameraEnbale(); });
}

void CameraAnimation::on_start() {
  invoke("CameraEnbale", kIntroSeconds);
  if (platform::Camera* c = mainACamera.get()) c->set_enabled(false);
  set_active(CameraAnimati, true);
  set_active(TextWaiting, true);
}

void CameraAnimation::CameraEnbale() {
  if (platform::Camera* c = mainACamera.get()) c->set_enabled(true);
  set_active(CameraAnimati, false);
  set_active(TextWaiting, false);
}

}  // namespace cameras
