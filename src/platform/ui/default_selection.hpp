#pragma once
// On a panel: each time the panel is shown, its `selection` takes the keyboard and gamepad focus,
// so that Return or the pad's A answers the panel at once, without a Tab first.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform {

class Selectable;

class DefaultSelection : public Component {
 public:
  Ref<Selectable> selection;

  void on_enable() override;
};

}  // namespace platform
