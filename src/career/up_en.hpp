#pragma once
// A control that shows the engine upgrade it sells.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace career {

class UpEn : public platform::Component {
 public:
  platform::Ref<platform::GameObject> Engine;

  void Buy() {
    if (platform::GameObject* e = Engine.get()) e->set_active(true);
  }
};

}  // namespace career
