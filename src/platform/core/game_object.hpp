#pragma once
// A named object in a scene: tag, layer, active flag, a transform with parent and children,
// and its components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"

namespace platform {

class Scene;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool compare_tag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l) {
    layer_ = l;
    transform_.report_watched_change();
  }

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const;
  Scene* scene() const { return scene_; }
  bool destroy_pending() const { return destroy_pending_; }
  std::uint64_t serial() const { return serial_; }

  // Adds a component. While a scene or template is being built, its creation hook waits until
  // the build is complete, so that the builder can set its fields first.
  template <class T, class... Args>
  T& add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    owned->hooks_ = hooks_of<T>();
    attach(std::move(owned));
    return ref;
  }

  // The UI asks every element for the same components each frame: an object remembers what a
  // lookup found until its components change, so that a repeated lookup does no type test.
  template <class T>
  T* get_component() const {
    const void* key = &lookup_key<T>;
    for (const Lookup& l : lookups_) {
      if (l.key == key) return static_cast<T*>(l.found);
    }
    T* found = nullptr;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending()) {
        found = t;
        break;
      }
    }
    lookups_.push_back({key, found});
    return found;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending()) out.push_back(t);
    }
    return out;
  }
  // Depth first, this object included; inactive objects only when asked.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (Transform* c : transform_.children()) {
      if (T* t = c->game_object().get_component_in_children<T>(include_inactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const {
    std::vector<T*> out;
    collect_in_children<T>(out, include_inactive);
    return out;
  }
  template <class T>
  T* get_component_in_parent() const {
    for (const GameObject* o = this; o; o = o->parent()) {
      if (T* t = o->get_component<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // A descendant by a "/"-joined path of names.
  GameObject* find_child(std::string_view path) const;

  // Bumped whenever any object gains or loses a component, a parent or a child; lets systems
  // keep what they found in the object tree until the tree changes.
  static std::uint64_t tree_version();

  // Engine bookkeeping.
  void on_parent_changed();
  // A component was added, marked for destroying or removed.
  void components_changed();
  static void tree_changed();
  void set_scene(Scene* s) { scene_ = s; }

 private:
  friend class Engine;
  friend class Component;
  void attach(std::unique_ptr<Component> c);
  void refresh_active_in_hierarchy(bool parent_active);
  template <class T>
  void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (T* t : get_components<T>()) out.push_back(t);
    for (Transform* c : transform_.children()) c->game_object().collect_in_children<T>(out, include_inactive);
  }

  // Which hooks `T` or a base between it and Component overrides: a hook left as Component's
  // own keeps its member pointer type.
  template <class T>
  static constexpr std::uint8_t hooks_of() {
    using Frame = void (Component::*)();
    using Trigger = void (Component::*)(Collider&);
    using Contact = void (Component::*)(const Collision&);
    std::uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::on_update), Frame>) hooks |= Component::kUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::on_late_update), Frame>) hooks |= Component::kLateUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::on_fixed_update), Frame>) hooks |= Component::kFixedUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::on_trigger_enter), Trigger>) hooks |= Component::kTriggerEnterHook;
    if constexpr (!std::is_same_v<decltype(&T::on_trigger_stay), Trigger>) hooks |= Component::kTriggerStayHook;
    if constexpr (!std::is_same_v<decltype(&T::on_trigger_exit), Trigger>) hooks |= Component::kTriggerExitHook;
    if constexpr (!std::is_same_v<decltype(&T::on_collision_enter), Contact>) hooks |= Component::kCollisionEnterHook;
    return hooks;
  }

  struct Lookup {
    const void* key;  // one per component type asked for
    void* found;
  };
  template <class T>
  static constexpr char lookup_key = 0;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroy_pending_ = false;
  std::uint64_t serial_ = 0;  // order of creation, for the engine's walk
  Scene* scene_ = nullptr;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;
};

template <class T>
T* Component::get_component() const {
  return owner_->get_component<T>();
}

}  // namespace platform
