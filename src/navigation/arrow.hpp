#pragma once
// The guide arrow over the taxi: it points at the waiting customer, then at the destination.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform {
class GameObject;
}

namespace navigation {

class Arrow : public platform::Component {
 public:
  // What the arrow points at; none keeps it still.
  platform::Ref<platform::GameObject> Target;

  // Aims a little above the target's feet.
  static constexpr float kTargetRaise = 1.35f;

  void on_update() override;
};

}  // namespace navigation
