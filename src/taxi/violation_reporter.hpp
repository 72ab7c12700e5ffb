#pragma once
// What the four violation components share: a notice on the HUD in the player's language, shown
// for a few seconds, and a counter that each closing notice takes one from and writes into the
// HUD's shared counter text. A second report before the close shows the notice again and
// schedules a close of its own, so the counter drops once per report.
//
// The closes are timed on the HUD registry's object, not on the reporter's: a light switches its
// volumes on and off with its phases, and a close must come even when the volume went away.
#include <array>
#include <string>

#include "foundation/language_manager.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"

namespace taxi {

class ViolationReporter : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using TextRef = platform::Ref<platform::Text>;
  using Texts = std::array<const char*, foundation::kLanguageCount>;

  int Stat = 0;

  // The current language's entry, or null for an index outside 0-4.
  static const char* InCurrentLanguage(const Texts& texts);

 protected:
  // Shows `panel` with the language's words in `text` and closes it `seconds` later; an index
  // outside 0-4 shows nothing and schedules nothing.
  void Report(const ObjectRef& panel, const TextRef& text, const Texts& words, float seconds);

 private:
  // Hides the panel; the counter drops by one and the shared counter text shows it.
  void CloseNotice(const ObjectRef& panel);
  static platform::Routine CloseAfter(platform::Ref<ViolationReporter> reporter, ObjectRef panel, float seconds);
};

}  // namespace taxi
