#include "platform/ui/default_selection.hpp"

#include "platform/ui/event_system.hpp"
#include "platform/ui/selectable.hpp"

namespace platform {

void DefaultSelection::on_late_update() {
  if (!pending_) return;
  EventSystem* events = EventSystem::current();
  Selectable* s = selection.get();
  if (!events || !s) {
    pending_ = false;
    return;
  }
  // Under a panel that opened over it, the focus waits until that panel has closed.
  if (!events->reachable(*s)) return;
  pending_ = false;
  events->set_focused(s);
}

}  // namespace platform
