/*
 * Sends five parallel rays in one batch and turns the nearest hit into a travel distance; with no
 * physics world, the whole way counts as free.
 */
#include "cameras/camera_clearance.hpp"

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/physics/physics_world.hpp"

namespace cameras {

using platform::Vec3;

float clear_distance(Vec3 from, Vec3 to, float radius, platform::LayerMask solids) {
  const Vec3 along = to - from;
  const float full = along.length();
  platform::PhysicsWorld* world = platform::PhysicsWorld::current();
  if (!world || full <= 1e-4f) return full;
  const Vec3 dir = along / full;
  Vec3 side = platform::cross(Vec3::up(), dir);
  // Looking straight up or down, the cross product is nearly zero and cannot be normalized, so a
  // fixed side is used.
  side = side.length() > 1e-4f ? side.normalized() : Vec3::right();
  const Vec3 up = platform::cross(dir, side);
  const Vec3 offsets[] = {{}, side * radius, side * -radius, up * radius, up * -radius};
  std::array<platform::PhysicsWorld::Ray, std::size(offsets)> rays;
  for (std::size_t i = 0; i < rays.size(); ++i) rays[i] = {from + offsets[i], dir, full + radius};
  world->raycast_all(rays, solids, platform::QueryTriggers::Ignore);
  float nearest = full + radius;
  for (const platform::PhysicsWorld::Ray& ray : rays) {
    if (ray.hit) nearest = std::min(nearest, ray.result.distance);
  }
  // The rays run one radius past the goal. With full 6 and radius 0.35, a hit at 4.35 gives 4, and
  // no hit gives 6.
  return std::clamp(nearest - radius, 0.0f, full);
}

}  // namespace cameras
