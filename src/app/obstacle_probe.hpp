#pragma once
// What the autopilot sees around its car: how much room there is ahead, behind and to either
// side before something solid (a wall, a post, another car), measured from the car's own
// outline by ray casts at bumper height. The outline is read from the car's colliders, so any
// car of the catalogue measures right.
#include "app/car_recovery.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/layer_mask.hpp"

namespace app {

class ObstacleProbe : public Surroundings {
 public:
  ObstacleProbe(const platform::GameObject& car, platform::LayerMask solids);

  float room_ahead(float range) const override { return room_along(true, range); }
  float room_behind(float range) const override { return room_along(false, range); }
  float room_beside(bool right, float range) const override;

 private:
  float room_along(bool forward, float range) const;
  float cast(platform::Vec3 local_from, platform::Vec3 local_direction, float range) const;

  const platform::GameObject& car_;
  platform::LayerMask solids_;
  float front_ = 2.2f, back_ = -2.2f, half_width_ = 0.9f, bumper_ = 0.6f;
};

}  // namespace app
