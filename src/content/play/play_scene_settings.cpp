/*
 * Finds a play scene's record by exact name; the pointer refers to static constants.
 */
#include "content/play/play_scene_settings.hpp"

namespace content {

const PlaySceneSettings* play_scene_settings(std::string_view name) {
  for (const PlaySceneSettings& s : kPlayScenes) {
    if (name == s.name) return &s;
  }
  return nullptr;
}

}  // namespace content
