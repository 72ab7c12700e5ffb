#pragma once
// The HUD area a finger drags to swing the chase camera round the car. Its state is class-wide,
// read by the driving camera: whether a finger orbits, how many fingers are down on the area,
// and which finger orbits. The orbiting finger is the one that pressed the area (by its id, not
// whichever touch came last); lifting any finger ends the orbit, and the count never goes
// below zero.
#include "platform/core/component.hpp"
#include "platform/ui/pointer_handlers.hpp"

namespace cameras {

class UISmoothRotator : public platform::Component,
                        public platform::PointerDownHandler,
                        public platform::PointerUpHandler {
 public:
  static inline bool CamRot = false;
  static inline int TouchCount = 0;
  static inline int FingerID = 0;

  void on_start() override;
  void on_pointer_down(const platform::PointerEvent& e) override;
  void on_pointer_up(const platform::PointerEvent& e) override;

  // Ends the orbit when its finger is gone without a pointer-up (the area hidden, focus lost).
  static void EndOrbit();
};

}  // namespace cameras
