/*
 * Sets the shared grip-brake flag at start and clears it from a routine, looking the state up
 * again after the wait because it may be destroyed meanwhile.
 */
#include "foundation/load_break.hpp"

#include "foundation/new_features_state.hpp"

namespace foundation {

void LoadBreak::on_start() {
  if (!NewFeaturesState::instance) return;
  NewFeaturesState::instance->isGripBrake = true;
  start_routine(Release());
}

platform::Routine LoadBreak::Release() {
  co_await platform::wait_seconds(kHoldSeconds);
  if (NewFeaturesState::instance) NewFeaturesState::instance->isGripBrake = false;
}

}  // namespace foundation
