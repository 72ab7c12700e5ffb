#pragma once
// Scenes: builder functions registered under a name and a build index, loaded whole.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.hpp"

namespace platform {

class GameObject;
class Component;
class Scene;

// Builds a scene's objects, the way a scene editor would lay them out.
using SceneBuilder = std::function<void(Scene&)>;

class Scene {
 public:
  Scene(std::string name, int build_index) : name_(std::move(name)), build_index_(build_index) {}
  const std::string& name() const { return name_; }
  int build_index() const { return build_index_; }

  // Every object of the scene in creation order (destroyed ones are skipped).
  std::vector<GameObject*> objects() const;
  std::vector<GameObject*> root_objects() const;
  std::size_t object_count() const { return objects_.size(); }

 private:
  friend class Engine;
  std::string name_;
  int build_index_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

// Progress of an asynchronous scene load. While `allow_scene_activation` is false the load
// stops at 0.9 and the old scene keeps running.
class AsyncLoad {
 public:
  float progress() const { return progress_; }
  bool is_done() const { return done_; }
  bool allow_scene_activation = true;

 private:
  friend class Engine;
  std::string scene_name;
  float progress_ = 0;
  bool done_ = false;
};

struct SceneEntry {
  std::string name;
  int build_index;
  SceneBuilder builder;
};

}  // namespace platform
