/*
 * Keeps each object's effective active state in step with its own flag and its ancestors, and
 * passes changes to the engine as component activations. Switching an object, or giving it a new
 * parent, recomputes the state from the parent and recurses down the transform tree. Attaching a
 * component takes ownership of it, drops the cached lookups and activates it at once if the object
 * is active and no build is running.
 */
#include "platform/core/game_object.hpp"

#include "platform/core/engine.hpp"

namespace platform {

namespace {
std::uint64_t g_tree_version = 0;
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::parent() const {
  Transform* p = transform_.parent();
  return p ? &p->game_object() : nullptr;
}

void GameObject::set_active(bool on) {
  if (active_self_ == on) return;
  active_self_ = on;
  GameObject* p = parent();
  refresh_active_in_hierarchy(p ? p->active_in_hierarchy_ : true);
}

std::uint64_t GameObject::tree_version() { return g_tree_version; }

void GameObject::tree_changed() { ++g_tree_version; }

void GameObject::components_changed() {
  // The cache also remembers misses, so a component added after a failed lookup would otherwise
  // stay unfound.
  lookups_.clear();
  tree_changed();
}

void GameObject::on_parent_changed() {
  GameObject* p = parent();
  refresh_active_in_hierarchy(p ? p->active_in_hierarchy_ : true);
}

void GameObject::refresh_active_in_hierarchy(bool parent_active) {
  bool now = active_self_ && parent_active;
  // Children depend only on this value and their own flags, so an unchanged value ends the walk.
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  Engine* e = Engine::current_or_null();
  if (e && !e->building() && !destroy_pending_) {
    // An index stays usable if activation attaches a component and components_ reallocates; an
    // iterator would not.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (now) {
        e->activate_component(c);
      } else {
        e->deactivate_component(c);
      }
    }
  }
  for (Transform* child : transform_.children()) child->game_object().refresh_active_in_hierarchy(now);
}

void GameObject::attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Engine* e = Engine::current_or_null();
  if (e) c->serial_ = e->next_serial();
  Component& ref = *c;
  components_.push_back(std::move(c));
  components_changed();
  if (e && !e->building() && active_in_hierarchy_ && !destroy_pending_) e->activate_component(ref);
}

GameObject* GameObject::find_child(std::string_view path) const {
  Transform* t = transform_.find(path);
  return t ? &t->game_object() : nullptr;
}

}  // namespace platform
