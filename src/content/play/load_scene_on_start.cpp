#include "content/play/load_scene_on_start.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace content {

void LoadSceneOnStart::on_start() {
  if (!platform::SceneManager::load(SceneName)) platform::log("LoadSceneOnStart: no scene named " + SceneName);
}

}  // namespace content
