#pragma once
// One finger's event as UI handlers receive it. Positions are screen pixels, origin at the
// bottom left, y up.
#include "platform/core/math.hpp"

namespace platform {

class GameObject;

struct PointerEvent {
  int finger_id = 0;
  Vec2 position;
  Vec2 delta;  // movement since the previous frame
  Vec2 press_position;
  bool dragging = false;
  // The topmost object under the finger now (its raycast target), or null.
  GameObject* hovered = nullptr;
};

}  // namespace platform
