#pragma once
// A full-screen black image that fades out over about 1.9 seconds when a scene opens; it stops
// catching touches once half clear and hides itself when clear.
#include "platform/core/component.hpp"

namespace foundation {

class BlackScreen : public platform::Component {
 public:
  static constexpr float kFadeSeconds = 1.9f;
  void on_start() override;
  void on_update() override;
};

}  // namespace foundation
