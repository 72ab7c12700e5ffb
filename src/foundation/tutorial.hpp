#pragma once
// The play tutorial panel, offered once: later plays hide it at once.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace foundation {

class Tutorial : public platform::Component {
 public:
  platform::Ref<platform::GameObject> Kill;  // the tutorial panel

  void on_create() override;
  // Bound to the panel's button.
  void Close();
};

}  // namespace foundation
