#pragma once
// Where a UI element sits: a rectangle placed inside its parent element's rectangle by anchors,
// a pivot and a size, in canvas units (see Canvas for the scale to pixels).
//
// Layout inside the parent's rectangle P (in the parent's local space):
//   anchor box    = P.min + anchor_min * P.size  ..  P.min + anchor_max * P.size
//   size          = anchor box size + size_delta
//   pivot point   = lerp(anchor box min, anchor box max, pivot) + anchored_position
//   own rectangle = pivot point - pivot * size  ..  pivot point + (1 - pivot) * size
// The element's local space has its origin at the pivot point. The object's Transform supplies
// the rest: anchored_position is the x and y of its local position (so moving the transform
// moves the element), its local z rotation turns the element about the pivot (positive is
// counter-clockwise on screen) and its local x and y scale scale it about the pivot; scaling to
// zero hides an element from drawing and from pointers.
//
// Pointers and drawing ask for the same rectangles many times a frame, so an element keeps its
// layout and works it out again only when something it depends on has changed: its anchors,
// pivot, size or transform, its parent's layout, the parent chain itself, or the screen and
// canvas scale. Checking costs a few comparisons per level, with no component lookup.
#include <array>
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/affine2.hpp"
#include "platform/ui/rect.hpp"

namespace platform {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size_delta{100, 100};

  Vec2 anchored_position() const;
  void set_anchored_position(Vec2 p);
  float rotation_z() const;  // degrees, from the transform's local rotation
  Vec2 scale() const;        // from the transform's local scale

  // Shorthands for scene builders.
  void set_anchors(Vec2 min, Vec2 max) {
    anchor_min = min;
    anchor_max = max;
  }
  // Fills the parent, inset by `inset` canvas units on every side.
  void stretch(float inset = 0);

  // The element's own rectangle in its local space (origin at the pivot), canvas units.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }

  // The element's parent element, or null at the top of a UI tree.
  RectTransform* parent_rect() const;
  // The canvas this element belongs to (its own or an ancestor's), or null.
  Canvas* canvas() const;

  // Local space of this element to its parent's local space.
  Affine2 local_to_parent() const;
  // Local space of this element to screen pixels (origin at the bottom left, y up).
  Affine2 local_to_screen() const;
  // The four corners in screen pixels: bottom left, bottom right, top right, top left as the
  // element sees them (rotation included).
  std::array<Vec2, 4> screen_corners() const;
  // Bounding box of the corners, in screen pixels.
  Rect screen_rect() const;
  // The same box in canvas units, origin at the canvas's bottom left.
  Rect canvas_rect() const;
  Vec2 screen_center() const;
  // Whether a screen point falls inside the (possibly rotated) rectangle.
  bool contains_screen_point(Vec2 screen_point) const;
  // Screen pixels to this element's local space; false when the element is scaled to zero.
  bool screen_to_local(Vec2 screen_point, Vec2& local) const;
  // Whether the element has any area on screen (not scaled or sized to nothing).
  bool has_area() const;

 private:
  // What a layout was worked out from; equal inputs give the same layout.
  struct LayoutInputs {
    Vec2 anchor_min, anchor_max, pivot, size_delta;
    std::uint64_t transform_version = ~std::uint64_t{0};
    std::uint64_t parent_serial = 0;
    int screen_w = 0, screen_h = 0;
    // The canvas settings of a canvas root.
    int scale_mode = 0;
    Vec2 reference_resolution;
    float match = 0, constant_scale = 0;
    bool operator==(const LayoutInputs&) const = default;
  };
  struct Layout {
    std::uint64_t tree_version = ~std::uint64_t{0};  // when parent and canvas were looked up
    RectTransform* parent = nullptr;
    Canvas* own_canvas = nullptr;
    LayoutInputs inputs;
    std::uint64_t serial = 0;  // counts recomputations, so that children see a change
    Rect rect;
    Affine2 to_parent;
    Affine2 to_screen;
  };
  const Layout& layout() const;
  LayoutInputs current_inputs(const Layout& l) const;

  mutable Layout layout_;
};

}  // namespace platform
