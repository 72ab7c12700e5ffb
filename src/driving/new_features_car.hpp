#pragma once
// The equipment's view of one car model: its lamp objects, the driving components that the engine
// switch turns off and on, and the two parking-sensor origins (each ray runs along its origin's
// forward axis, so the back one faces backwards).
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace driving {

class NewFeatures_Car : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  ObjectRef FrontLights;
  ObjectRef BackBrakeLights;
  ObjectRef Front_RightSignal, Front_LeftSignal, Back_RightSignal, Back_LeftSignal;
  std::vector<platform::Ref<platform::Component>> _scripts;
  ObjectRef FrontSensor, BackSensor;

  void on_start() override;

  // Forward speed in m/s, negative when rolling backwards; 0 for a car without a drivetrain.
  float GetSpeed() const;
  void ActiveOrDeacriveControls(bool _status);
  // Mutes (true) or unmutes the car's engine sounds.
  void MuteSounds(bool mute);
  void GetScripts();
};

}  // namespace driving
