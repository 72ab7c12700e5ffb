/*
 * Works out a graphic's final colour and whether it shows, from its own state and its
 * surroundings.
 */
#include "platform/ui/graphic.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform {

Color Graphic::draw_color() const {
  // Alphas multiply: 0.5 in color, 1 in the tint and 0.5 from the groups give 0.25.
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b,
          color.a * tint_.a * CanvasGroup::alpha_of(game_object())};
}

RectTransform* Graphic::rect_transform() const { return get_component<RectTransform>(); }

Canvas* Graphic::canvas() const { return game_object().get_component_in_parent<Canvas>(); }

bool Graphic::is_drawn() const {
  if (!is_active_and_enabled()) return false;
  RectTransform* rt = rect_transform();
  // Zero alpha from any of the three factors hides the graphic.
  return rt && rt->has_area() && draw_color().a > 0;
}

}  // namespace platform
