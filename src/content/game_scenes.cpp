#include "content/game_scenes.hpp"

#include "content/play/load_scene_on_start.hpp"
#include "content/play/play_scene.hpp"
#include "content/play/play_scene_settings.hpp"
#include "content/showcase_scene.hpp"
#include "content/test_drive_scene.hpp"

namespace content {

void register_game_scenes(platform::Engine& engine) {
  // The start scene (build index 0). Until the menu scenes exist, opening the game puts the
  // player straight into the city, and the way back to the menu "Garage" (build index 1) from a
  // finished or paused shift starts a new shift.
  engine.register_scene("Start", 0, [](platform::Scene&) {
    platform::create_object("StartScene").add_component<LoadSceneOnStart>().SceneName = kPlayScenes[0].name;
  });
  engine.register_scene("Garage", 1, [](platform::Scene&) {
    platform::create_object("Garage").add_component<LoadSceneOnStart>().SceneName = kPlayScenes[0].name;
  });
  for (const PlaySceneSettings& s : kPlayScenes) {
    engine.register_scene(s.name, s.build_index, [&s](platform::Scene& scene) { build_play_scene(scene, s); });
  }
  // The vehicle test ground, reached only by name (--scene TestDrive).
  register_test_drive_scene(engine);
  register_showcase_scene(engine);
}

}  // namespace content
