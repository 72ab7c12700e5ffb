/*
 * Registers itself as the scene's instance and shows its notice when SaffetyInstance is called,
 * provided the HUD registry exists.
 */
#include "taxi/criminal_saffety.hpp"

#include "foundation/mobile_buttons.hpp"

namespace taxi {

void Criminal_Saffety::on_create() { instance = this; }

void Criminal_Saffety::on_destroy() {
  // Clears only its own registration, not a successor's.
  if (instance == this) instance = nullptr;
}

void Criminal_Saffety::SaffetyInstance() {
  if (foundation::MobileButtons* mb = foundation::MobileButtons::instance) {
    Report(mb->SaffetyP, mb->SaffetyText, kTexts, kNoticeSeconds);
  }
}

}  // namespace taxi
