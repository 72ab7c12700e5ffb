/*
 * Lists a scene's live objects as plain pointers; the scene keeps ownership. Empty slots and
 * objects awaiting destruction are left out, so a list can be shorter than object_count().
 */
#include "platform/core/scene.hpp"

#include "platform/core/game_object.hpp"

namespace platform {

std::vector<GameObject*> Scene::objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_) {
    if (o && !o->destroy_pending()) out.push_back(o.get());
  }
  return out;
}

std::vector<GameObject*> Scene::root_objects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o && !o->destroy_pending() && !o->parent()) out.push_back(o.get());
  }
  return out;
}

}  // namespace platform
