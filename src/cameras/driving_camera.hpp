#pragma once
// What the heads-up display and the play scene manager need of the driving camera: the car to
// follow and the next view. The camera rig registers itself in `instance` at its creation; the
// handle reads as empty once the rig is gone. The play scene manager and the HUD registry reach
// the rig only through this interface, so that the game foundation needs no camera code.
#include "foundation/player_car_user.hpp"
#include "platform/core/object.hpp"

namespace cameras {

class DrivingCamera : public foundation::PlayerCarUser {
 public:
  static inline platform::Ref<DrivingCamera> instance;
  // true: first set-up only; false: advance to the next view.
  virtual void ChangeCamera(bool isFirstForCamClipPlane) = 0;
};

}  // namespace cameras
