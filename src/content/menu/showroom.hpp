#pragma once
// The 3D backdrop of the start screen and the menu: a round stage in a dim hall, lights, a
// camera looking at the stage, the kept settings object, and the selected car on the stage,
// painted in its saved colour and standing still (its driving input and engine sound are off).
#include "platform/core/game_object.hpp"

namespace content {

struct Showroom {
  platform::GameObject* car = nullptr;  // "ShowroomCar"
  platform::GameObject* camera = nullptr;
};

// `camera_side`: the camera's offset to the side, so that a panel can stand beside the car.
Showroom build_showroom(float camera_side);

}  // namespace content
