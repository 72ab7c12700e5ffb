/*
 * Widens the frame and scales it down together whenever its parent is too narrow.
 */
#include "content/hud/hud_fit.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {

void HudFit::Apply() {
  auto* rt = get_component<platform::RectTransform>();
  platform::RectTransform* parent = rt ? rt->parent_rect() : nullptr;
  if (!parent) return;
  const platform::Vec2 area = parent->size();
  if (area.x <= 0 || area.y <= 0) return;
  // On a parent of 960 by 720 the scale is 0.8 and the size 1200 by 900, which shrinks back to 960
  // by 720.
  const float scale = std::min(1.0f, area.x / kMinWidth);
  const platform::Vec2 size = area * (1.0f / scale);
  if (rt->size_delta == size && rt->scale().x == scale) return;
  rt->set_anchors({0, 0}, {0, 0});
  rt->pivot = {0, 0};
  rt->size_delta = size;
  rt->set_anchored_position({0, 0});
  transform().set_local_scale({scale, scale, 1});
}

}  // namespace content
