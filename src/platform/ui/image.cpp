/*
 * Fits a sprite's aspect ratio inside the element's rectangle.
 */
#include "platform/ui/image.hpp"

#include "platform/ui/rect_transform.hpp"

namespace platform {

Rect Image::drawn_rect() const {
  RectTransform* rt = rect_transform();
  Rect r = rt ? rt->rect() : Rect{};
  if (!preserve_aspect || !sprite || r.empty() || sprite->height() <= 0) return r;
  float want = sprite->aspect();
  Vec2 size = r.size();
  // Too wide, so the width shrinks: 200 by 100 with a square sprite becomes 100 by 100, centred.
  if (size.x / size.y > want) {
    size.x = size.y * want;
  } else {
    size.y = size.x / want;
  }
  Vec2 c = r.center();
  return {c - size * 0.5f, c + size * 0.5f};
}

}  // namespace platform
