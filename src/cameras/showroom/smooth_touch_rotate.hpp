#pragma once
// A UI touch area that records which finger turns the `ZoomCamera`: a press sets `CamRot` and
// counts the finger, and the first finger down becomes `FingerID`; a release clears `CamRot`
// and counts the finger off. The state is class-wide and starts afresh with each scene.
#include "platform/core/component.hpp"
#include "platform/ui/pointer_handlers.hpp"

namespace cameras {

class SmoothTouchRotate : public platform::Component,
                          public platform::PointerDownHandler,
                          public platform::PointerUpHandler {
 public:
  static inline bool CamRot = false;
  static inline int TouchCount = 0;
  static inline int FingerID = 0;

  void on_start() override;
  void on_pointer_down(const platform::PointerEvent& e) override;
  void on_pointer_up(const platform::PointerEvent& e) override;
};

}  // namespace cameras
