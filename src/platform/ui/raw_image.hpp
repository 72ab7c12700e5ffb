#pragma once
// A texture the renderer made (a camera's picture, for instance) shown in the element's
// rectangle; `uv_rect` picks the part of the texture, in 0..1 texture coordinates.
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/texture_handle.hpp"

namespace platform {

class RawImage : public Graphic {
 public:
  TextureHandle texture;
  Rect uv_rect{{0, 0}, {1, 1}};
};

}  // namespace platform
