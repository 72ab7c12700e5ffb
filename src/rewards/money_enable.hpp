#pragma once
// Makes the button on its panel pressable.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "rewards/scene_refs.hpp"

namespace rewards {

class MoneyEnable : public platform::Component {
 public:
  platform::Ref<platform::GameObject> ButtonPanel;

  void ClickOpen() {
    if (platform::Button* b = button_on(ButtonPanel)) b->interactable = true;
  }
};

}  // namespace rewards
