#pragma once
// A car's chase distances for the driving camera, on each car next to its drivetrain. A car
// without one is followed with these defaults.
#include "platform/core/component.hpp"

namespace cameras {

class CameraSettings : public platform::Component {
 public:
  float Distance = 6.5f;   // behind the car, metres
  float Height = 1.5f;     // above the car
  float HeightOffset = 0;  // the look-at point above the car
};

}  // namespace cameras
