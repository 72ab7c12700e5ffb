#pragma once
// On a panel: each time the panel is shown, its `selection` takes the keyboard and gamepad focus,
// so that Return or the pad's A answers the panel at once, without a Tab first. The focus moves
// at the end of the frame the panel was shown in, and only if it is still showing then: a scene
// that builds its panels shown and hides most of them on its first frame focuses the one left.
// A panel shown under another one, still open, takes the focus once it is uncovered.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform {

class Selectable;

class DefaultSelection : public Component {
 public:
  Ref<Selectable> selection;

  void on_enable() override { pending_ = true; }
  void on_late_update() override;

 private:
  bool pending_ = false;
};

}  // namespace platform
