#pragma once
// Pointer input for scripts and tests: fingers fed through Input, so that the event system
// delivers them exactly as it does real touches.
#include <optional>
#include <string_view>

#include "platform/core/math.hpp"

namespace platform {

class Engine;
class GameObject;
class Input;

// The screen centre of the object's element, or nothing when it has no RectTransform.
std::optional<Vec2> ui_find_center(const GameObject& o);
// Feeds a finger down and up at the element's centre: the next frame presses, the one after
// releases. False (and nothing fed) when the object is missing, inactive or has no area.
bool ui_feed_tap(Input& input, const GameObject& o, int finger_id = 0);
// The same for an object found by path (Engine::find).
bool ui_feed_tap(Engine& engine, std::string_view path, int finger_id = 0);

}  // namespace platform
