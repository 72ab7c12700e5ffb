/*
 * Builds menu captions and keeps them in the menu's language: the builder fills a LanguageCaption,
 * whose per-frame update swaps the words.
 */
#include "content/menu/language_caption.hpp"

#include <algorithm>

#include "content/hud/hud_builder.hpp"

namespace content {

void LanguageCaption::on_update() {
  const foundation::LanguageManager* lm = foundation::LanguageManager::instance;
  // Without a language manager the last entry is used, the same one the builder starts with.
  const int language = lm ? lm->CurLanguage : foundation::kLanguageCount - 1;
  if (language < 0 || language >= foundation::kLanguageCount) return;
  const std::string& now = words[static_cast<std::size_t>(language)];
  if (platform::Text* t = label.get(); t && t->text != now) t->text = now;
}

platform::Text& language_caption(platform::GameObject& parent, const std::string& name,
                                 const LanguageCaption::Words& words, int size) {
  platform::Text& text = hud::HudBuilder::caption(parent, name, words.back(), size);
  // The longest of the five languages still fits its place.
  text.best_fit = true;
  text.best_fit_max_size = size;
  // Half the size but never under 10: 32 may shrink to 16, 18 only to 10.
  text.best_fit_min_size = std::max(size / 2, 10);
  auto& caption = text.game_object().add_component<LanguageCaption>();
  caption.words = words;
  caption.label = &text;
  return text;
}

}  // namespace content
