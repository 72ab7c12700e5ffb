/*
 * Keeps the shared touch state that ZoomCamera reads in its late update.
 */
#include "cameras/showroom/smooth_touch_rotate.hpp"

#include "platform/core/engine.hpp"

namespace cameras {

void SmoothTouchRotate::on_start() {
  CamRot = false;
  TouchCount = 0;
  FingerID = 0;
}

void SmoothTouchRotate::on_pointer_down(const platform::PointerEvent&) {
  CamRot = true;
  ++TouchCount;
  if (TouchCount == 1) {
    const auto& touches = platform::Engine::current().input().touches();
    // The last touch in the list is taken as the finger that has just gone down.
    if (!touches.empty()) FingerID = touches.back().finger_id;
  }
}

void SmoothTouchRotate::on_pointer_up(const platform::PointerEvent&) {
  CamRot = false;
  --TouchCount;
}

}  // namespace cameras
