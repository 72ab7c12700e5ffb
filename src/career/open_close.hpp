#pragma once
// A control that shows or hides one panel.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace career {

class OpenClose : public platform::Component {
 public:
  platform::Ref<platform::GameObject> OpenFile;

  void Open() {
    if (platform::GameObject* o = OpenFile.get()) o->set_active(true);
  }
  void Close() {
    if (platform::GameObject* o = OpenFile.get()) o->set_active(false);
  }
};

}  // namespace career
