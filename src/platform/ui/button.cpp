/*
 * Pointer clicks and direct presses share one check before listeners run.
 */
#include "platform/ui/button.hpp"

namespace platform {

void Button::press() {
  if (is_interactable()) on_click.invoke();
}

void Button::on_pointer_click(const PointerEvent& /*e*/) { press(); }

}  // namespace platform
