/*
 * Registers the shared flags and starts each new instance with the grip brake off.
 */
#include "foundation/new_features_state.hpp"

namespace foundation {

void NewFeaturesState::on_create() {
  instance = this;
  isGripBrake = false;
}

void NewFeaturesState::on_destroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace foundation
