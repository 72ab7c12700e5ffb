/*
 * Counts and announces a red light once per pass, in career chapters only.
 */
#include "taxi/criminal_red_light.hpp"

#include "foundation/mobile_buttons.hpp"
#include "platform/physics/collider.hpp"
#include "taxi/chapter_goals.hpp"

namespace taxi {

void Criminal_RedLight::on_trigger_enter(platform::Collider& other) {
  // Outside a chapter this returns before the pass is recorded.
  if (!isChaptter || !other.compare_tag("Player")) return;
  if (!passes.Enter(other)) return;
  // The count and the notice are independent: a missing tracker does not hide the notice.
  if (ChapterGoals* chapter = ChapterGoals::instance) chapter->RedLight += 1;
  if (foundation::MobileButtons* mb = foundation::MobileButtons::instance) {
    Report(mb->RedLightPanel, mb->RedLightText, kTexts, kNoticeSeconds);
  }
}

void Criminal_RedLight::on_trigger_exit(platform::Collider& other) {
  if (other.compare_tag("Player")) passes.Exit(other);
}

// Drops entries whose exits may not arrive once the light changes.
void Criminal_RedLight::on_disable() { passes.Clear(); }

}  // namespace taxi
