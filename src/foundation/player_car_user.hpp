#pragma once
// A component that needs the player's car. The play scene manager hands the selected car to the
// customer system and to the driving camera when it places the car at the scene's creation.
#include "platform/core/component.hpp"

namespace platform {
class GameObject;
}

namespace foundation {

class PlayerCarUser : public platform::Component {
 public:
  virtual void SetPlayerCar(platform::GameObject& car) = 0;
};

}  // namespace foundation
