/*
 * Measures the free distance around a car. The constructor reduces the car's solid box colliders
 * to one outline in local space, and does so once, so colliders changed later do not alter it.
 * Each room query casts three parallel rays from just inside that outline and keeps the shortest
 * result.
 */
#include "app/obstacle_probe.hpp"

#include <algorithm>
#include <vector>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/raycast_hit.hpp"
#include "platform/physics/rigidbody.hpp"

namespace app {

using platform::Vec3;

namespace {
// Rays start this far inside the outline, so that something touching it still counts.
constexpr float kInset = 0.1f;
}  // namespace

ObstacleProbe::ObstacleProbe(const platform::GameObject& car, platform::LayerMask solids) : car_(car), solids_(solids) {
  // The first box replaces the members' default outline instead of widening it; a car without a
  // solid box keeps the defaults. A box centred at z 0.1 and 4.4 long gives front 2.3 and back
  // -2.1.
  bool any = false;
  std::vector<platform::ColliderShape> shapes;
  for (const platform::Collider* c : car.get_components<platform::Collider>()) {
    if (c->is_trigger()) continue;
    shapes.clear();
    c->describe(shapes);
    for (const platform::ColliderShape& s : shapes) {
      if (s.kind != platform::ColliderShape::Kind::Box) continue;
      float front = s.center.z + s.size.z * 0.5f, back = s.center.z - s.size.z * 0.5f;
      float half = s.size.x * 0.5f, bumper = s.center.y - s.size.y * 0.5f + 0.2f;
      front_ = any ? std::max(front_, front) : front;
      back_ = any ? std::min(back_, back) : back;
      half_width_ = any ? std::max(half_width_, half) : half;
      bumper_ = any ? std::min(bumper_, bumper) : bumper;
      any = true;
    }
  }
}

float ObstacleProbe::cast(Vec3 local_from, Vec3 local_direction, float range) const {
  platform::PhysicsWorld* world = platform::PhysicsWorld::current();
  if (!world) return range;
  const platform::Transform& t = car_.transform();
  platform::RaycastHit hit;
  // The ray is longer by the inset, which is then taken off the hit, so both ends count from the
  // outline: for range 5 the ray is 5.1 long, and a hit at 3.1 means 3.0 of room.
  if (!world->raycast(t.transform_point(local_from), t.rotation() * local_direction, range + kInset, solids_, hit,
                      platform::QueryTriggers::Ignore, car_.get_component<platform::Rigidbody>())) {
    return range;
  }
  return std::max(hit.distance - kInset, 0.0f);
}

// The corners too, where a turning car meets a wall first.
float ObstacleProbe::room_along(bool forward, float range) const {
  float sign = forward ? 1.0f : -1.0f;
  // The sign moves either end toward the middle of the car: a back of -2.2 starts its rays at
  // -2.1.
  float end = (forward ? front_ : back_) - sign * kInset;
  float room = range;
  for (float x : {-half_width_ + kInset, 0.0f, half_width_ - kInset}) {
    room = std::min(room, cast({x, bumper_, end}, {0, 0, sign}, range));
  }
  return room;
}

float ObstacleProbe::room_beside(bool right, float range) const {
  float sign = right ? 1.0f : -1.0f;
  float room = range;
  for (float z : {back_ + 0.3f, 0.0f, front_ - 0.3f}) {
    room = std::min(room, cast({sign * (half_width_ - kInset), bumper_, z}, {sign, 0, 0}, range));
  }
  return room;
}

}  // namespace app
