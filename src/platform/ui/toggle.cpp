/*
 * Flips an on/off value on click or submit while interactable, and enables the checkmark to match.
 */
#include "platform/ui/toggle.hpp"

#include "platform/ui/graphic.hpp"

namespace platform {

void Toggle::set_is_on(bool on) {
  if (on == is_on_) return;
  // Value and checkmark are settled before listeners run.
  set_is_on_without_notify(on);
  on_value_changed.invoke(on);
}

void Toggle::set_is_on_without_notify(bool on) {
  is_on_ = on;
  show_checkmark();
}

void Toggle::on_pointer_click(const PointerEvent& /*e*/) { on_submit(); }

void Toggle::on_submit() {
  if (is_interactable()) set_is_on(!is_on_);
}

void Toggle::on_start() { show_checkmark(); }

void Toggle::show_checkmark() {
  if (Graphic* g = checkmark.get()) g->set_enabled(is_on_);
}

}  // namespace platform
