#pragma once
// Shorthands for game code over the running engine's PhysicsWorld. Without a world every
// query misses and settings are ignored (with a log line).
#include "platform/core/math.hpp"
#include "platform/physics/layer_mask.hpp"
#include "platform/physics/raycast_hit.hpp"

namespace platform {

class Physics {
 public:
  static bool raycast(Vec3 origin, Vec3 direction, float max_distance, LayerMask mask, RaycastHit& hit,
                      QueryTriggers triggers = QueryTriggers::Collide);
  static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float max_distance = 1e5f);
  static bool linecast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit& hit,
                       QueryTriggers triggers = QueryTriggers::Collide);
  static bool linecast(Vec3 from, Vec3 to, RaycastHit& hit);
  static void ignore_layer_collision(int a, int b, bool ignore = true);
  static bool get_ignore_layer_collision(int a, int b);
  static Vec3 gravity();
  static void set_gravity(Vec3 g);
};

}  // namespace platform
