#pragma once
// A sprite (or a plain colour rectangle when there is none) filling the element's rectangle,
// optionally only in part: a bar or a dial driven by fill_amount.
#include <memory>

#include "platform/ui/graphic.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/sprite.hpp"

namespace platform {

class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };
  std::shared_ptr<Sprite> sprite;
  FillMethod fill_method = FillMethod::None;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left (the side of the centre where the sweep starts).
  int fill_origin = 0;
  bool fill_clockwise = true;
  // Draw the sprite at its own aspect ratio, centred, inside the rectangle.
  bool preserve_aspect = false;

  float fill_amount() const { return fill_amount_; }
  void set_fill_amount(float v) { fill_amount_ = clamp01(v); }

  // The rectangle actually covered when preserve_aspect is on, in the element's local space.
  Rect drawn_rect() const;

 private:
  float fill_amount_ = 1;
};

}  // namespace platform
