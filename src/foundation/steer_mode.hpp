#pragma once
// The steering method. The saved "SteerMode" stores these as 1, 2, 3, and 0 while none is chosen.
namespace foundation {

enum class SteerMode { Steer = 0, Button = 1, Tilt = 2 };

}  // namespace foundation
