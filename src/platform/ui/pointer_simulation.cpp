/*
 * Finds an element's centre on screen and feeds a finger's down and up there. Nothing is sent to
 * the object itself, so an element covering the centre receives the tap instead.
 */
#include "platform/ui/pointer_simulation.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform {

std::optional<Vec2> ui_find_center(const GameObject& o) {
  RectTransform* rt = o.get_component<RectTransform>();
  if (!rt) return std::nullopt;
  return rt->screen_center();
}

bool ui_feed_tap(Input& input, const GameObject& o, int finger_id) {
  RectTransform* rt = o.get_component<RectTransform>();
  if (!o.active_in_hierarchy() || !rt || !rt->has_area()) return false;
  Vec2 c = rt->screen_center();
  // Both go to the same point, so the tap itself makes no drag movement.
  input.feed_touch_down(finger_id, c);
  input.feed_touch_up(finger_id, c);
  return true;
}

bool ui_feed_tap(Engine& engine, std::string_view path, int finger_id) {
  GameObject* o = engine.find(path);
  return o && ui_feed_tap(engine.input(), *o, finger_id);
}

}  // namespace platform
