#pragma once
// How close to the car a camera must come so that it is not inside a wall or a pole: a ball of
// the camera's radius is swept from the car toward the camera's wanted place (a centre ray and
// four rays round it), and the distance it travels before touching a solid is the answer.
#include "platform/core/math.hpp"
#include "platform/physics/layer_mask.hpp"

namespace cameras {

// The free distance from `from` toward `to`, at most |to - from|; 0 when something touches at once.
float clear_distance(platform::Vec3 from, platform::Vec3 to, float radius, platform::LayerMask solids);

}  // namespace cameras
