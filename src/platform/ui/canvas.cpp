/*
 * Keeps the list of enabled canvases, scales canvas units to the screen and lists each canvas's
 * graphics in drawing order. The object tree below a canvas is flattened once into arrays and
 * rebuilt when the global tree version changes. graphics() walks those arrays and reads the
 * active, enabled and group settings afresh.
 */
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
// Grows with every enabling, so a canvas switched off and on again moves above others of equal
// sort_order.
std::uint64_t g_next_serial = 1;

}  // namespace

// Without this the registry could keep a pointer to a destroyed canvas.
Canvas::~Canvas() { unregister(); }

float Canvas::scale_factor() const {
  if (scale_mode == ScaleMode::ConstantPixelSize) return constant_scale_factor > 0 ? constant_scale_factor : 1.0f;
  if (reference_resolution.x <= 0 || reference_resolution.y <= 0) return 1.0f;
  float lw = std::log2(static_cast<float>(Screen::width()) / reference_resolution.x);
  float lh = std::log2(static_cast<float>(Screen::height()) / reference_resolution.y);
  // Averaging logarithms treats doubling and halving evenly. With reference 1280x720, a 1920x720
  // screen and match 0.5, the logs are 0.585 and 0, giving 2^0.29, about 1.22.
  return std::exp2(lerp(lw, lh, clamp01(match_width_or_height)));
}

Vec2 Canvas::size() const {
  float s = scale_factor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

RectTransform* Canvas::rect_transform() const { return get_component<RectTransform>(); }

void Canvas::add_to_branch(const GameObject& o) const {
  Branch& b = branch_;
  // An index, not a reference: the recursion below grows the vector and may move its nodes.
  const std::size_t index = b.nodes.size();
  b.nodes.push_back({&o, 0, b.graphics.size(), 0, b.groups.size(), 0});
  // Added before any child, so an object's graphics and groups lie side by side and a start and
  // count describe them.
  for (Graphic* g : o.get_components<Graphic>()) b.graphics.push_back(g);
  for (CanvasGroup* g : o.get_components<CanvasGroup>()) b.groups.push_back(g);
  b.nodes[index].graphic_count = b.graphics.size() - b.nodes[index].first_graphic;
  b.nodes[index].group_count = b.groups.size() - b.nodes[index].first_group;
  for (Transform* child : o.transform().children()) {
    if (!child->game_object().get_component<Canvas>()) add_to_branch(child->game_object());
  }
  // For a root with children A (holding A1) and B, the indices are 0 to 3 and A's end is 3, which
  // is B.
  b.nodes[index].end = b.nodes.size();
}

const Canvas::Branch& Canvas::branch() const {
  if (branch_.tree_version != GameObject::tree_version()) {
    branch_.nodes.clear();
    branch_.graphics.clear();
    branch_.groups.clear();
    add_to_branch(game_object());
    branch_.tree_version = GameObject::tree_version();
  }
  return branch_;
}

std::vector<Graphic*> Canvas::graphics(bool for_pointers) const {
  std::vector<Graphic*> out;
  const GameObject& root = game_object();
  if (!root.active_in_hierarchy()) return out;
  if (for_pointers && !CanvasGroup::blocks_raycasts_of(root)) return out;
  const Branch& b = branch();
  std::size_t i = 0;
  while (i < b.nodes.size()) {
    const Node& n = b.nodes[i];
    if (!n.object->active_in_hierarchy()) {
      // Jumps over the inactive object and all its descendants.
      i = n.end;
      continue;
    }
    // The root's own groups were weighed above, with its ancestors'.
    if (for_pointers && i > 0) {
      bool passes = false;
      for (std::size_t k = 0; k < n.group_count; ++k) {
        const CanvasGroup* g = b.groups[n.first_group + k];
        // One enabled group that lets pointers through is enough to drop the whole branch.
        passes = passes || (g->enabled() && !g->blocks_raycasts);
      }
      if (passes) {
        i = n.end;
        continue;
      }
    }
    for (std::size_t k = 0; k < n.graphic_count; ++k) {
      Graphic* g = b.graphics[n.first_graphic + k];
      if (g->enabled()) out.push_back(g);
    }
    ++i;
  }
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
  // Removing first keeps the canvas in the list only once.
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
