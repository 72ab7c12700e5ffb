#pragma once
// What the autopilot sees around the car: how much room there is ahead, behind and to either
// side before something solid (a wall, a post, another car), measured from the car's own
// outline by ray casts at bumper height. The outline is read from the car's colliders, so any
// car of the catalogue measures right.
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/layer_mask.hpp"

namespace app {

class ObstacleProbe {
 public:
  explicit ObstacleProbe(platform::LayerMask solids) : solids_(solids) {}

  // Free distance beyond the nose (or the tail, `forward` false), up to `range`.
  float room_along(const platform::GameObject& car, bool forward, float range) const;
  // Free distance beside the car's side (right when `right`), up to `range`.
  float room_beside(const platform::GameObject& car, bool right, float range) const;

 private:
  struct Outline {
    float front = 2.2f, back = -2.2f, half_width = 0.9f, bumper = 0.6f;
  };
  Outline outline_of(const platform::GameObject& car) const;
  float cast(const platform::GameObject& car, platform::Vec3 local_from, platform::Vec3 local_direction,
             float range) const;

  platform::LayerMask solids_;
};

}  // namespace app
