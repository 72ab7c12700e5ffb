#include "content/menu/language_caption.hpp"

#include "content/hud/hud_builder.hpp"

namespace content {

void LanguageCaption::on_update() {
  const foundation::LanguageManager* lm = foundation::LanguageManager::instance;
  const int language = lm ? lm->CurLanguage : foundation::kLanguageCount - 1;
  if (language == shown_ || language < 0 || language >= foundation::kLanguageCount) return;
  shown_ = language;
  if (platform::Text* t = label.get()) t->text = words[static_cast<std::size_t>(language)];
}

platform::Text& language_caption(platform::GameObject& parent, const std::string& name,
                                 const LanguageCaption::Words& words, int size) {
  platform::Text& text = hud::HudBuilder::caption(parent, name, words.back(), size);
  auto& caption = text.game_object().add_component<LanguageCaption>();
  caption.words = words;
  caption.label = &text;
  return text;
}

}  // namespace content
