#include "content/play/load_scene_on_start.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace content {

void LoadSceneOnStart::on_start() {
  // A play left at game over or from the pause menu is frozen; arriving scenes run again.
  platform::Time::set_time_scale(1);
  if (!platform::SceneManager::load(SceneName)) platform::log("LoadSceneOnStart: no scene named " + SceneName);
}

}  // namespace content
