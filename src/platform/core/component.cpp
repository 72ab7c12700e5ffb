/*
 * Passes a component's requests on to the running engine: switching on and off, routines, and
 * calls scheduled by name. The component keeps only its flags and a table of named functions;
 * timers and routines live in the engine, which comes back through call_by_name when a call falls
 * due. The routine and scheduling methods go through Engine::current, so an engine must exist.
 */
#include "platform/core/component.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::is_active_and_enabled() const { return enabled_ && owner_ && owner_->active_in_hierarchy(); }

// Hooks run here only for a built, active object; otherwise just the flag changes, and
// Engine::activate_component reads it later. Switching off leaves routines and scheduled calls
// running.
void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Engine* e = Engine::current_or_null();
  if (!e || !owner_ || e->building() || !owner_->active_in_hierarchy() || destroy_pending_) return;
  if (on) {
    e->activate_component(*this);
  } else if (live_) {
    // Cleared before the hook, so that an on_disable that enables the component again gets a full
    // activation.
    live_ = false;
    on_disable();
  }
}

RoutineHandle Component::start_routine(Routine routine) {
  if (!owner_ || !owner_->active_in_hierarchy() || destroy_pending_) {
    log("Routine could not be started: the object '" + (owner_ ? owner_->name() : std::string("?")) + "' is inactive");
    return {};
  }
  return Engine::current().start_routine(*this, std::move(routine));
}

void Component::stop_routine(RoutineHandle handle) {
  if (handle) Engine::current().stop_routine(handle);
}

void Component::stop_all_routines() { Engine::current().stop_routines_of(*this); }

bool Component::is_routine_running(RoutineHandle handle) const {
  return handle && Engine::current().is_routine_running(handle);
}

void Component::define_call(std::string name, std::function<void()> fn) {
  // Defining a name again replaces its function, so a name has one entry.
  for (auto& [n, f] : calls_) {
    if (n == name) {
      f = std::move(fn);
      return;
    }
  }
  calls_.emplace_back(std::move(name), std::move(fn));
}

void Component::invoke(std::string_view name, float delay_seconds) {
  Engine::current().schedule_call(*this, name, delay_seconds, 0, false);
}

void Component::invoke_repeating(std::string_view name, float delay_seconds, float repeat_seconds) {
  Engine::current().schedule_call(*this, name, delay_seconds, repeat_seconds, true);
}

void Component::cancel_invoke(std::string_view name) { Engine::current().cancel_calls(*this, name, false); }

void Component::cancel_all_invokes() { Engine::current().cancel_calls(*this, {}, true); }

bool Component::is_invoking(std::string_view name) const { return Engine::current().has_scheduled_call(*this, name); }

bool Component::call_by_name(std::string_view name) {
  for (auto& [n, f] : calls_) {
    if (n == name) {
      f();
      return true;
    }
  }
  log("Trying to invoke method " + std::string(name) + " which is not defined");
  return false;
}

}  // namespace platform
