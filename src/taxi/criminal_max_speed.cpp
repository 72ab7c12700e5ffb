/*
 * Registers the speeding component and shows its notice on request; without the HUD registry a
 * report does nothing.
 */
#include "taxi/criminal_max_speed.hpp"

#include "foundation/mobile_buttons.hpp"

namespace taxi {

void Criminal_MaxSpeed::on_create() { instance = this; }

void Criminal_MaxSpeed::on_destroy() {
  // Leaves a newer component's registration in place.
  if (instance == this) instance = nullptr;
}

void Criminal_MaxSpeed::SpeedInstance() {
  if (foundation::MobileButtons* mb = foundation::MobileButtons::instance) {
    Report(mb->MaxSpeed, mb->MaxSpeedText, kTexts, kNoticeSeconds);
  }
}

}  // namespace taxi
