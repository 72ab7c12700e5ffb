#include "content/game_scenes.hpp"

#include "content/menu/garage_scene.hpp"
#include "content/menu/start_scene.hpp"
#include "content/play/play_scene.hpp"
#include "content/play/play_scene_settings.hpp"
#include "content/showcase_scene.hpp"
#include "content/test_drive_scene.hpp"

namespace content {

void register_game_scenes(platform::Engine& engine) {
  // The start scene (build index 0) leads to the menu "Garage" (build index 1), which loads the
  // play scenes; every play scene returns to the menu.
  register_start_scene(engine);
  register_garage_scene(engine);
  for (const PlaySceneSettings& s : kPlayScenes) {
    engine.register_scene(s.name, s.build_index, [&s](platform::Scene& scene) { build_play_scene(scene, s); });
  }
  // The vehicle test ground, reached only by name (--scene TestDrive).
  register_test_drive_scene(engine);
  register_showcase_scene(engine);
}

}  // namespace content
