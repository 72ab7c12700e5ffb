/*
 * Turns trigger contacts into AniIn and AniOut calls on the overlay, which is looked up through
 * the HUD registry at each contact, so a HUD without one simply gets no warning.
 */
#include "taxi/red_aniamtion.hpp"

#include "foundation/mobile_buttons.hpp"
#include "platform/physics/collider.hpp"
#include "taxi/red_aniamtion_edit.hpp"

namespace taxi {

RedAniamtionEdit* RedAniamtion::Overlay() {
  foundation::MobileButtons* mb = foundation::MobileButtons::instance;
  platform::GameObject* panel = mb ? mb->RedPanel.get() : nullptr;
  return panel ? panel->get_component<RedAniamtionEdit>() : nullptr;
}

// Without this reset, one waiting zone met earlier would block AniOut for good.
void RedAniamtion::on_fixed_update() { redScreenThisStep = false; }

void RedAniamtion::on_trigger_stay(platform::Collider& other) {
  if (isChallanceMod) return;
  RedAniamtionEdit* overlay = Overlay();
  if (!overlay) return;
  if (other.compare_tag(kRedScreenTag)) {
    redScreenThisStep = true;
    overlay->AniIn();
  } else if (!redScreenThisStep) {
    overlay->AniOut();
  }
}

}  // namespace taxi
