#pragma once
// A marker that rides above a target: every frame while ready, its object is placed at the
// target's position raised by `height`.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform {
class GameObject;
}

namespace traffic {

class Point : public platform::Component {
 public:
  platform::Ref<platform::GameObject> Target;
  float height = 0;
  bool isReady = false;

  void on_update() override;
};

}  // namespace traffic
