#pragma once
// On the guide arrow's body: tips it toward the main camera about its side axis, so that an
// arrow pointing along the line of sight is never seen end-on. The chase view sits a little
// above and behind the taxi: pointing away down the street the arrow raises its nose and shows
// its top, pointing back at the camera it lowers its nose, and pointing across the view it stays
// level. The body's parent carries the aim and the bobbing; only the body turns.
#include "platform/core/component.hpp"

namespace navigation {

class ArrowTilt : public platform::Component {
 public:
  static constexpr float kMaxTilt = 30;  // degrees, pointing straight along the line of sight

  void on_late_update() override;
};

}  // namespace navigation
