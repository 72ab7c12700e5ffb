#pragma once
// A fixed caption of the menu's own screens in the five languages: it follows the menu's current
// language, which the settings can change while the screen is up.
#include <array>
#include <string>

#include "foundation/language_manager.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"

namespace content {

class LanguageCaption : public platform::Component {
 public:
  using Words = std::array<std::string, foundation::kLanguageCount>;

  Words words;  // English, Turkish, Russian, German, Chinese
  platform::Ref<platform::Text> label;

  // Follows the language, and `words` when they are changed.
  void on_update() override;
};

// A caption on a child of `parent` filling it, in the menu's language.
platform::Text& language_caption(platform::GameObject& parent, const std::string& name,
                                 const LanguageCaption::Words& words, int size);

}  // namespace content
