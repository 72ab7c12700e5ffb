#pragma once
// The one owner of the game's freeze. Each panel that stops the game (pause, game over, second
// chance, petrol, a chapter result) holds the freeze under its own name; the game runs again only
// when the last hold is released, so closing one panel never unfreezes the game under another.
// Holds belong to one scene: a scene's manager clears them when it is created.
#include <string_view>

namespace foundation {

class Freeze {
 public:
  static void Hold(std::string_view holder);
  static void Release(std::string_view holder);
  static bool IsHeld(std::string_view holder);
  static bool Any();
  // Drops every hold and lets the game run: a new scene starts unfrozen.
  static void Clear();
};

}  // namespace foundation
