#pragma once
// The pieces the play HUD is made of, placed the way a scene editor would: elements centred at an
// offset from an anchor point of their parent, icons, captions, rounded buttons that show a frame
// while they have keyboard or gamepad focus, panels over a dim layer, and notices that wait hidden.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace content::hud {

using platform::Color;
using platform::Color32;
using platform::Vec2;

// Corners and edges of the parent that elements are placed from.
inline constexpr Vec2 kBottomLeft{0, 0}, kBottomCenter{0.5f, 0}, kBottomRight{1, 0};
inline constexpr Vec2 kTopLeft{0, 1}, kTopCenter{0.5f, 1}, kTopRight{1, 1};
inline constexpr Vec2 kCenter{0.5f, 0.5f}, kRightMiddle{1, 0.5f};

inline constexpr Color32 kTaxiYellow{255, 196, 0, 255};
inline constexpr Color32 kDark{28, 32, 40, 230};
// The same, opaque: a box that whatever lies under it must not show through.
inline constexpr Color32 kSolidDark{28, 32, 40, 255};
inline constexpr Color32 kButtonGrey{62, 68, 80, 235};
inline constexpr Color32 kGreenButton{40, 150, 60, 255};
inline constexpr Color32 kWhite{255, 255, 255, 255};
inline constexpr Color32 kRed{214, 40, 40, 255};
inline constexpr Color kDim = Color::rgba8(0, 0, 0, 160);
inline constexpr Color kCaption = Color::rgba8(240, 240, 240);
inline constexpr Color kFigure = Color::rgba8(255, 196, 0);
// The focus frame: a colour that stands out on the dark panels and on the white choice buttons.
inline constexpr Color kFocusFrame = Color::rgba8(255, 214, 0);

class HudBuilder {
 public:
  // An element centred `offset` canvas units from the anchor point of its parent.
  static platform::GameObject& node(const std::string& name, platform::GameObject& parent, Vec2 anchor, Vec2 offset,
                                    Vec2 size);
  // An element covering its parent, inset on every side.
  static platform::GameObject& cover(const std::string& name, platform::GameObject& parent, float inset = 0);

  static platform::Image& image(platform::GameObject& o, std::shared_ptr<platform::Sprite> sprite,
                                Color colour = Color::white());
  // A white icon on a child, tinted, turned by `degrees` (counter-clockwise), not catching touches.
  static platform::GameObject& icon(platform::GameObject& parent, const std::string& name,
                                    std::shared_ptr<platform::Sprite> sprite, Vec2 offset, float size,
                                    Color tint = kCaption, float degrees = 0);
  static platform::Text& text(platform::GameObject& o, const std::string& words, int size,
                              platform::TextAnchor align = platform::TextAnchor::MiddleCenter, Color colour = kCaption);
  // A text filling its parent, on a child of the given name.
  static platform::Text& caption(platform::GameObject& parent, const std::string& name, const std::string& words,
                                 int size, platform::TextAnchor align = platform::TextAnchor::MiddleCenter,
                                 Color colour = kCaption);
  // A rounded button with an optional caption and a frame "<name>_Focus" shown while it has focus.
  static platform::Button& button(const std::string& name, platform::GameObject& parent, Vec2 anchor, Vec2 offset,
                                  Vec2 size, const std::string& words, int text_size = 22, Color32 face = kButtonGrey);
  // A full-screen panel: a dim layer that keeps touches off the HUD below, and a box in it.
  static platform::GameObject& panel(const std::string& name, platform::GameObject& parent, Vec2 box_size,
                                     platform::GameObject** box_out, Color32 box_face = kDark);
  // A notice: an object with a text child, hidden until a component shows it.
  static platform::GameObject& notice(const std::string& name, platform::GameObject& parent, Vec2 anchor, Vec2 offset,
                                      Vec2 size, int text_size);
};

// Calls `fn` on the target when the button is clicked, while the target lives.
template <class T>
void on_click(platform::Button& b, platform::Ref<T> target, std::function<void(T&)> fn) {
  b.on_click.add_listener([target, fn] {
    if (T* t = target.get()) fn(*t);
  });
}

}  // namespace content::hud
