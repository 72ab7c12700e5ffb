/*
 * Registers the scene's crash component and, for each reported crash, credits the chapter and
 * shows the notice, either one without the other if need be.
 */
#include "taxi/criminal_crash.hpp"

#include "foundation/mobile_buttons.hpp"
#include "taxi/chapter_goals.hpp"

namespace taxi {

void Criminal_Crash::on_create() { instance = this; }

void Criminal_Crash::on_destroy() {
  // A component created later keeps its registration.
  if (instance == this) instance = nullptr;
}

void Criminal_Crash::CrashInstance() {
  if (isChaptter) {
    if (ChapterGoals* chapter = ChapterGoals::instance) chapter->Crash += 1;
  }
  if (foundation::MobileButtons* mb = foundation::MobileButtons::instance) {
    Report(mb->CrashtPanel, mb->CrashText, kTexts, kNoticeSeconds);
  }
}

}  // namespace taxi
