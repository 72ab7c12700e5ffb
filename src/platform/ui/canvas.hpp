#pragma once
// The root of a UI tree, drawn over the 3D view (screen-space overlay). The canvas object must
// also carry a RectTransform (as every element does); its rectangle is the whole screen, in
// canvas units, and its anchors, size and transform are not used.
//
// Scale from canvas units to pixels, with scale_mode ScaleWithScreenSize:
//   2 ^ lerp(log2(screen w / reference w), log2(screen h / reference h), match_width_or_height)
// so 0 keeps the reference width across the screen and 1 the reference height. With
// ConstantPixelSize the scale is `constant_scale_factor`.
//
// Drawing and pointer order: canvases by sort_order, lower first (ties: the one enabled
// first); inside a canvas depth first, a parent before its children, children in sibling
// order, so later siblings and deeper children are on top.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace platform {

class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;

class Canvas : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode scale_mode = ScaleMode::ScaleWithScreenSize;
  Vec2 reference_resolution{1280, 720};
  float match_width_or_height = 0.5f;
  float constant_scale_factor = 1;
  int sort_order = 0;

  ~Canvas() override;

  // Pixels per canvas unit for the current Screen size.
  float scale_factor() const;
  // The screen in canvas units.
  Vec2 size() const;
  RectTransform* rect_transform() const;

  // This canvas's graphics in drawing order: enabled, in active objects; canvases nested
  // inside are left out (they draw by their own sort order). With `for_pointers`, branches
  // whose CanvasGroup does not block raycasts are left out too. The branch's shape is kept
  // until the object tree changes; active, enabled and group settings are read each call.
  std::vector<Graphic*> graphics(bool for_pointers = false) const;

  // Enabled canvases in active objects, in drawing order (bottom first).
  static std::vector<Canvas*> sorted();

  void on_enable() override;
  void on_disable() override;

 private:
  // One object of the branch, depth first; `end` is the index past its descendants.
  struct Node {
    const GameObject* object;
    std::size_t end;
    std::size_t first_graphic, graphic_count;
    std::size_t first_group, group_count;
  };
  struct Branch {
    std::uint64_t tree_version = ~std::uint64_t{0};
    std::vector<Node> nodes;
    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> groups;
  };
  void unregister();
  const Branch& branch() const;
  void add_to_branch(const GameObject& o) const;

  std::uint64_t enable_serial_ = 0;
  mutable Branch branch_;
};

}  // namespace platform
