/*
 * Turns the flag raised on enabling into a single focus change at the next late update.
 */
#include "platform/ui/default_selection.hpp"

#include "platform/ui/event_system.hpp"
#include "platform/ui/selectable.hpp"

namespace platform {

void DefaultSelection::on_late_update() {
  if (!pending_) return;
  // Cleared before the lookups, so a missing event system or selection is not retried on later
  // frames.
  pending_ = false;
  EventSystem* events = EventSystem::current();
  Selectable* s = selection.get();
  if (events && s) events->set_focused(s);
}

}  // namespace platform
