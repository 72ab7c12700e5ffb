#pragma once
// Something drawn in a UI element's rectangle; the base of Text, Image and RawImage. One
// graphic per object. A graphic with raycast_target set catches pointers inside its rectangle.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace platform {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycast_target = true;

  // The tint a control applies for its look (normal, focused, pressed, disabled); it multiplies
  // `color` so that game code keeps owning `color`.
  Color tint() const { return tint_; }
  void set_tint(Color c) { tint_ = c; }

  // What the drawer uses: color times tint, alpha times the inherited CanvasGroup alpha.
  Color draw_color() const;
  RectTransform* rect_transform() const;
  Canvas* canvas() const;
  // Drawn this frame: enabled, in an active object, with some area, and not fully transparent.
  bool is_drawn() const;

 private:
  Color tint_ = Color::white();
};

}  // namespace platform
