#include "app/obstacle_probe.hpp"

#include <algorithm>
#include <vector>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/raycast_hit.hpp"
#include "platform/physics/rigidbody.hpp"

namespace app {

using platform::Vec3;

ObstacleProbe::Outline ObstacleProbe::outline_of(const platform::GameObject& car) const {
  Outline o;
  bool any = false;
  std::vector<platform::ColliderShape> shapes;
  for (const platform::Collider* c : car.get_components<platform::Collider>()) {
    if (c->is_trigger()) continue;
    shapes.clear();
    c->describe(shapes);
    for (const platform::ColliderShape& s : shapes) {
      if (s.kind != platform::ColliderShape::Kind::Box) continue;
      float front = s.center.z + s.size.z * 0.5f, back = s.center.z - s.size.z * 0.5f;
      float half = s.size.x * 0.5f;
      float low = s.center.y - s.size.y * 0.5f;
      if (!any) {
        o = {front, back, half, low + 0.2f};
        any = true;
      } else {
        o.front = std::max(o.front, front);
        o.back = std::min(o.back, back);
        o.half_width = std::max(o.half_width, half);
        o.bumper = std::min(o.bumper, low + 0.2f);
      }
    }
  }
  return o;
}

float ObstacleProbe::cast(const platform::GameObject& car, Vec3 local_from, Vec3 local_direction, float range) const {
  platform::PhysicsWorld* world = platform::PhysicsWorld::current();
  if (!world) return range;
  const platform::Transform& t = car.transform();
  Vec3 from = t.transform_point(local_from);
  Vec3 direction = t.rotation() * local_direction;
  platform::RaycastHit hit;
  if (!world->raycast(from, direction, range, solids_, hit, platform::QueryTriggers::Ignore,
                      car.get_component<platform::Rigidbody>())) {
    return range;
  }
  return hit.distance;
}

float ObstacleProbe::room_along(const platform::GameObject& car, bool forward, float range) const {
  Outline o = outline_of(car);
  float end = forward ? o.front : o.back;
  float sign = forward ? 1.0f : -1.0f;
  // From just inside the bumper, so that something touching it still counts; the corners too,
  // where a turning car meets a wall first.
  float inset = 0.1f;
  float room = range;
  for (float x : {-o.half_width + 0.1f, 0.0f, o.half_width - 0.1f}) {
    room = std::min(room, cast(car, {x, o.bumper, end - sign * inset}, {0, 0, sign}, range + inset) - inset);
  }
  return std::max(room, 0.0f);
}

float ObstacleProbe::room_beside(const platform::GameObject& car, bool right, float range) const {
  Outline o = outline_of(car);
  float sign = right ? 1.0f : -1.0f;
  float inset = 0.1f;
  float room = range;
  for (float z : {o.back + 0.3f, 0.0f, o.front - 0.3f}) {
    room = std::min(room, cast(car, {sign * (o.half_width - inset), o.bumper, z}, {sign, 0, 0}, range + inset) - inset);
  }
  return std::max(room, 0.0f);
}

}  // namespace app
