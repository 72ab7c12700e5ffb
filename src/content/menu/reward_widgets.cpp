/*
 * Builds the buttons, titles and countdown labels that the reward screens share, on top of
 * HudBuilder. The translated button extends the plain one, a reward click passes its event names
 * to the pack, and the countdown label is what a chest button hands to its chest.
 */
#include "content/menu/reward_widgets.hpp"

#include <vector>

#include "foundation/advert_bridge.hpp"

namespace content::reward_widgets {

Button& menu_button(const std::string& name, GameObject& parent, hud::Vec2 anchor, hud::Vec2 offset, hud::Vec2 size,
                    const std::string& words, int text_size, hud::Color32 face) {
  Button& b = HudBuilder::button(name, parent, anchor, offset, size, words, text_size, face);
  b.game_object().add_component<career::ButtonOnClick>();
  return b;
}

Button& worded_button(const std::string& name, GameObject& parent, hud::Vec2 anchor, hud::Vec2 offset, hud::Vec2 size,
                      const Words& words, int text_size, hud::Color32 face) {
  // Built with empty words, so the only caption shown is the translated one added next.
  Button& b = menu_button(name, parent, anchor, offset, size, "", text_size, face);
  platform::Text& caption = language_caption(b.game_object(), name + "_Caption", words, text_size);
  if (face == hud::kTaxiYellow) caption.color = kOnYellow;
  return b;
}

GameObject& heading(GameObject& parent, const std::string& name, const Words& words, hud::Vec2 anchor, hud::Vec2 offset,
                    hud::Vec2 size, int font) {
  GameObject& o = HudBuilder::node(name, parent, anchor, offset, size);
  language_caption(o, name + "_Text", words, font).color = hud::kFigure;
  return o;
}

void grant_on_click(Button& b, rewards::RewaredPack& pack, std::initializer_list<const char*> events, bool video) {
  // The listener outlives the initializer list, so the names are copied into strings that the
  // lambda then owns.
  std::vector<std::string> names(events.begin(), events.end());
  // bind holds the pack by Ref, so a click after the pack is gone asks for no video and grants
  // nothing.
  bind(b, pack, [names, video](rewards::RewaredPack& p) {
    if (video) foundation::AdvertBridge::current().VideoAD("Rewards");
    for (const std::string& e : names) p.ButtonEvents(e);
  });
}

platform::Text& chest_label(GameObject& button, const std::string& name, hud::Vec2 size, const std::string& reward,
                            bool video, hud::Color32 face) {
  if (video) HudBuilder::icon(button, name + "_Icon", HudIcons::Video(48, hud::kWhite), {0, 24}, 40);
  // With a video icon at +24 the countdown drops to -22; without one it is centred. A 240 wide
  // button leaves it 224.
  GameObject& timer =
      HudBuilder::node(name + "_Timer", button, hud::kCenter, {0, video ? -22.0f : 0.0f}, {size.x - 16, 40});
  platform::Text& countdown = HudBuilder::text(timer, reward, 24, TextAnchor::MiddleCenter,
                                               face == hud::kTaxiYellow ? kOnYellow : hud::kCaption);
  // The countdown stays on one line, smaller on the narrow buttons.
  countdown.wrap = false;
  countdown.best_fit = true;
  countdown.best_fit_min_size = 14;
  countdown.best_fit_max_size = 24;
  return countdown;
}

}  // namespace content::reward_widgets
