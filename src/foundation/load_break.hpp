#pragma once
// Holds the car still for the first two seconds of a play: the grip brake is set on the first
// frame and released after two seconds of game time.
#include "platform/core/component.hpp"

namespace foundation {

class LoadBreak : public platform::Component {
 public:
  static constexpr float kHoldSeconds = 2;
  void on_start() override;

 private:
  platform::Routine Release();
};

}  // namespace foundation
