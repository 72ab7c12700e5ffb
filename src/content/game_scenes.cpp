#include "content/game_scenes.hpp"

namespace content {

void register_game_scenes(platform::Engine& engine) {
  // The start scene: build index 0 opens on a calm, empty world until the menu scenes exist.
  engine.register_scene("Start", 0, [](platform::Scene&) {});
}

}  // namespace content
