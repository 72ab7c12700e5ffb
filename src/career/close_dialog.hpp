#pragma once
// A control that hides its dialog.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace career {

class CloseDialog : public platform::Component {
 public:
  platform::Ref<platform::GameObject> Dialog;

  void Clsoe() {
    if (platform::GameObject* d = Dialog.get()) d->set_active(false);
  }
};

}  // namespace career
