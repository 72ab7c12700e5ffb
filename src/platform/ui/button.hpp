#pragma once
// A control that calls its listeners when clicked: a finger pressed and lifted over it, or a
// submit while it has focus. A button that is not interactable still catches the finger (what
// lies below gets nothing) but does not click.
#include "platform/ui/listeners.hpp"
#include "platform/ui/selectable.hpp"

namespace platform {

class Button : public Selectable, public PointerClickHandler {
 public:
  Listeners<> on_click;

  // Clicks as a finger would, if the button is interactable.
  void press();

  void on_pointer_click(const PointerEvent& e) override;
  void on_submit() override { press(); }
};

}  // namespace platform
