#pragma once
// Bobs the arrow model back and forth along its own forward axis to draw the eye: 1.5 m/s,
// turning round every 0.3 s of game time.
#include "platform/core/component.hpp"

namespace navigation {

class ArrowAnimation : public platform::Component {
 public:
  float timer = 0;
  float direction = -0.3f;

  static constexpr float kSwingSeconds = 0.3f;
  static constexpr float kSpeed = 5;

  void on_update() override;
};

}  // namespace navigation
