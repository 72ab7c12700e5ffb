/*
 * Shows a violation notice and lets a timed routine take it down. Report picks the words, fills
 * the panel and starts CloseAfter, which ends in CloseNotice once the delay has passed.
 */
#include "taxi/violation_reporter.hpp"

#include "foundation/mobile_buttons.hpp"
#include "platform/core/log.hpp"

namespace taxi {

const char* ViolationReporter::InCurrentLanguage(const Texts& texts) {
  const foundation::LanguageManager* lm = foundation::LanguageManager::instance;
  // With no language manager the first entry is used.
  const int language = lm ? lm->CurLanguage : 0;
  if (language < 0 || language >= foundation::kLanguageCount) return nullptr;
  return texts[static_cast<std::size_t>(language)];
}

void ViolationReporter::Report(const ObjectRef& panel, const TextRef& text, const Texts& words, float seconds) {
  const char* line = InCurrentLanguage(words);
  if (!line) return;
  foundation::MobileButtons* mb = foundation::MobileButtons::instance;
  // Checked before the panel is touched, because without the registry no routine could close it
  // again.
  if (!mb) {
    platform::log("Violation notice: no HUD to show it on");
    return;
  }
  if (platform::GameObject* p = panel.get()) p->set_active(true);
  if (platform::Text* t = text.get()) t->text = line;
  mb->start_routine(CloseAfter(this, panel, seconds));
}

void ViolationReporter::CloseNotice(const ObjectRef& panel) {
  if (platform::GameObject* p = panel.get()) p->set_active(false);
  // With Stat at 2, two reports bring it to 1 at the first close and 0 at the second.
  Stat -= 1;
  foundation::MobileButtons* mb = foundation::MobileButtons::instance;
  if (platform::Text* counter = mb ? mb->StatCrash.get() : nullptr) counter->text = std::to_string(Stat);
}

platform::Routine ViolationReporter::CloseAfter(platform::Ref<ViolationReporter> reporter, ObjectRef panel,
                                                float seconds) {
  co_await platform::wait_seconds(seconds);
  // The reporter may be destroyed during the wait; the panel is still hidden then, but no counter
  // changes.
  if (ViolationReporter* r = reporter.get()) {
    r->CloseNotice(panel);
  } else if (platform::GameObject* p = panel.get()) {
    p->set_active(false);
  }
}

}  // namespace taxi
