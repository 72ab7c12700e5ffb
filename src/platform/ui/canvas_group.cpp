#include "platform/ui/canvas_group.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.hpp"

namespace platform {

namespace {

// Every group in existence. A UI has few groups and the settings are asked for every element
// each frame: scanning these beats testing each ancestor's components for their type.
std::vector<CanvasGroup*>& registry() {
  static std::vector<CanvasGroup*> groups;
  return groups;
}

template <class F>
void for_each_group(const GameObject& o, F&& f) {
  const std::vector<CanvasGroup*>& groups = registry();
  if (groups.empty()) return;
  for (const GameObject* g = &o; g; g = g->parent()) {
    for (CanvasGroup* c : groups) {
      if (&c->game_object() == g && c->enabled() && !c->destroy_pending()) f(*c);
    }
  }
}

}  // namespace

CanvasGroup::CanvasGroup() { registry().push_back(this); }

CanvasGroup::~CanvasGroup() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

float CanvasGroup::alpha_of(const GameObject& o) {
  float a = 1;
  for_each_group(o, [&](const CanvasGroup& g) { a *= clamp01(g.alpha); });
  return a;
}

bool CanvasGroup::interactable_of(const GameObject& o) {
  bool on = true;
  for_each_group(o, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

bool CanvasGroup::blocks_raycasts_of(const GameObject& o) {
  bool on = true;
  for_each_group(o, [&](const CanvasGroup& g) { on = on && g.blocks_raycasts; });
  return on;
}

}  // namespace platform
