#pragma once
// The pieces the menu's reward screens are made of: buttons that give under the finger, captions
// and titles in the menu's language, buttons that grant rewards (after a rewarded video where
// asked), and chest buttons that grant once per waiting period.
#include <initializer_list>
#include <string>

#include "career/button_on_click.hpp"
#include "content/hud/hud_builder.hpp"
#include "content/hud/hud_icons.hpp"
#include "content/menu/language_caption.hpp"
#include "platform/ui/button.hpp"
#include "rewards/rewared_pack.hpp"
#include "rewards/timed_chest.hpp"

namespace content::reward_widgets {

using Words = LanguageCaption::Words;
using hud::HudBuilder;
using platform::Button;
using platform::GameObject;
using platform::TextAnchor;

inline constexpr float kMinute = 60'000;  // ms
inline constexpr float kHour = 60 * kMinute;
inline constexpr hud::Color32 kVideoFace{196, 60, 60, 255};
inline constexpr platform::Color kOnYellow = platform::Color::rgba8(28, 32, 40);
inline const Words kOk{"OK", "Tamam", "ОК", "OK", "好的"};

// Calls `fn` on the component when the button is clicked, while the component lives.
template <class T, class Fn>
void bind(Button& b, T& target, Fn fn) {
  platform::Ref<T> ref = &target;
  b.on_click.add_listener([ref, fn] {
    if (T* t = ref.get()) fn(*t);
  });
}

Button& menu_button(const std::string& name, GameObject& parent, hud::Vec2 anchor, hud::Vec2 offset, hud::Vec2 size,
                    const std::string& words, int text_size, hud::Color32 face = hud::kButtonGrey);
// A button with a caption in the menu's language.
Button& worded_button(const std::string& name, GameObject& parent, hud::Vec2 anchor, hud::Vec2 offset, hud::Vec2 size,
                      const Words& words, int text_size, hud::Color32 face = hud::kButtonGrey);
// A title in the menu's language.
GameObject& heading(GameObject& parent, const std::string& name, const Words& words, hud::Vec2 anchor, hud::Vec2 offset,
                    hud::Vec2 size, int font = 28);
// The button grants `events` in order, after asking the host for a rewarded video when `video`.
void grant_on_click(Button& b, rewards::RewaredPack& pack, std::initializer_list<const char*> events, bool video);
// The countdown label of a chest button, on one line.
platform::Text& chest_label(GameObject& button, const std::string& name, hud::Vec2 size, const std::string& reward,
                            bool video, hud::Color32 face);

// A chest button: the countdown or `reward` on its face, pressable once per period, granting
// `events` when pressed while ready.
template <class Chest = rewards::TimedChest>
Chest& chest_button(const std::string& name, GameObject& parent, hud::Vec2 offset, hud::Vec2 size, float ms,
                    const std::string& reward, rewards::RewaredPack& pack, std::initializer_list<const char*> events,
                    bool video, hud::Color32 face = hud::kGreenButton) {
  Button& b = menu_button(name, parent, hud::kCenter, offset, size, "", 24, face);
  auto& chest = b.game_object().add_component<Chest>();
  chest.msToWait = ms;
  chest.iD = name;
  chest.Cash = reward;
  chest.chestTimer = &chest_label(b.game_object(), name, size, reward, video, face);
  grant_on_click(b, pack, events, video);
  bind(b, chest, [](Chest& c) { c.ChestClick(); });
  return chest;
}

}  // namespace content::reward_widgets
