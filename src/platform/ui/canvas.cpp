#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/screen.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform {

namespace {

std::vector<Canvas*>& registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
std::uint64_t g_next_serial = 1;

void collect(const GameObject& o, bool for_pointers, std::vector<Graphic*>& out) {
  for (Transform* child : o.transform().children()) {
    const GameObject& c = child->game_object();
    if (!c.active_in_hierarchy() || c.get_component<Canvas>()) continue;
    if (for_pointers) {
      bool passes = false;
      for (CanvasGroup* g : c.get_components<CanvasGroup>()) passes = passes || (g->enabled() && !g->blocks_raycasts);
      if (passes) continue;
    }
    for (Graphic* g : c.get_components<Graphic>()) {
      if (g->enabled()) out.push_back(g);
    }
    collect(c, for_pointers, out);
  }
}

}  // namespace

Canvas::~Canvas() { unregister(); }

float Canvas::scale_factor() const {
  if (scale_mode == ScaleMode::ConstantPixelSize) return constant_scale_factor > 0 ? constant_scale_factor : 1.0f;
  if (reference_resolution.x <= 0 || reference_resolution.y <= 0) return 1.0f;
  float lw = std::log2(static_cast<float>(Screen::width()) / reference_resolution.x);
  float lh = std::log2(static_cast<float>(Screen::height()) / reference_resolution.y);
  return std::exp2(lerp(lw, lh, clamp01(match_width_or_height)));
}

Vec2 Canvas::size() const {
  float s = scale_factor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

RectTransform* Canvas::rect_transform() const { return get_component<RectTransform>(); }

std::vector<Graphic*> Canvas::graphics(bool for_pointers) const {
  std::vector<Graphic*> out;
  const GameObject& root = game_object();
  if (!root.active_in_hierarchy()) return out;
  if (for_pointers && !CanvasGroup::blocks_raycasts_of(root)) return out;
  for (Graphic* g : root.get_components<Graphic>()) {
    if (g->enabled()) out.push_back(g);
  }
  collect(root, for_pointers, out);
  return out;
}

std::vector<Canvas*> Canvas::sorted() {
  std::vector<Canvas*> out;
  for (Canvas* c : registry()) {
    if (c->is_active_and_enabled()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sort_order != b->sort_order) return a->sort_order < b->sort_order;
    return a->enable_serial_ < b->enable_serial_;
  });
  return out;
}

void Canvas::on_enable() {
  unregister();
  enable_serial_ = g_next_serial++;
  registry().push_back(this);
}

void Canvas::on_disable() { unregister(); }

void Canvas::unregister() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace platform
