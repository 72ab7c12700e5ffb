#pragma once
// The car-equipment flags that several play components share: the grip brake, whether the engine
// runs, the parking sensor's direction and the experience amounts for a green light and a delivery.
// The car's equipment (driving::NewFeatures: buttons, sounds, signals, the parking sensor) is
// this component with the rest added; a scene without it has no driving features, and the car
// input then holds the car.
//
// The car input must honour `isGripBrake`: while it is set the gas pedal is ignored and the
// handbrake is applied fully, so that the car is held still.
#include "platform/core/component.hpp"

namespace foundation {

class NewFeaturesState : public platform::Component {
 public:
  static inline NewFeaturesState* instance = nullptr;

  int GreenLight = 20;              // experience for passing a green light
  int PedestrianIsWasLeaved = 450;  // experience for delivering a customer
  bool isCarTurned = false;         // the engine runs
  bool isGripBrake = false;         // the grip brake holds the car
  bool parking_isForward = true;    // the parking sensor looks forward (drive) or backward (reverse)

  // A component building on this one calls these from its own hooks.
  void on_create() override;
  void on_destroy() override;
};

}  // namespace foundation
