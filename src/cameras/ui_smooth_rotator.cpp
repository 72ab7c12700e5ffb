/*
 * Keeps the class-wide orbit state in step with presses and releases; the finger id is taken only
 * when the count goes from zero to one, so a second press leaves it alone.
 */
#include "cameras/ui_smooth_rotator.hpp"

#include <algorithm>

namespace cameras {

void UISmoothRotator::on_start() {
  CamRot = false;
  TouchCount = 0;
  FingerID = 0;
}

void UISmoothRotator::on_pointer_down(const platform::PointerEvent& e) {
  CamRot = true;
  ++TouchCount;
  if (TouchCount == 1) FingerID = e.finger_id;
}

void UISmoothRotator::on_pointer_up(const platform::PointerEvent&) {
  CamRot = false;
  TouchCount = std::max(0, TouchCount - 1);
}

void UISmoothRotator::EndOrbit() {
  CamRot = false;
  TouchCount = 0;
}

}  // namespace cameras
