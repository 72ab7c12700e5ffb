#include "platform/ui/canvas_group.hpp"

#include "platform/core/game_object.hpp"

namespace platform {

namespace {

template <class F>
void for_each_group(const GameObject& o, F&& f) {
  for (const GameObject* g = &o; g; g = g->parent()) {
    for (CanvasGroup* c : g->get_components<CanvasGroup>()) {
      if (c->enabled()) f(*c);
    }
  }
}

}  // namespace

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
