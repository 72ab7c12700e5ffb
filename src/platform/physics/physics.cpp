/*
 * Forwards static calls to the current engine's world, which is looked up on every call, so no
 * pointer outlives an engine. Without a world the queries return false and the setters do nothing,
 * each with a log line, while reading gravity quietly gives a default.
 */
#include "platform/physics/physics.hpp"

#include "platform/core/log.hpp"
#include "platform/physics/physics_world.hpp"

namespace platform {

namespace {
PhysicsWorld* world_or_log() {
  PhysicsWorld* w = PhysicsWorld::current();
  if (!w) log("Physics: no PhysicsWorld in this engine");
  return w;
}
}  // namespace

bool Physics::raycast(Vec3 origin, Vec3 direction, float max_distance, LayerMask mask, RaycastHit& hit,
                      QueryTriggers triggers) {
  PhysicsWorld* w = world_or_log();
  // Without a world `hit` is left as the caller passed it.
  return w && w->raycast(origin, direction, max_distance, mask, hit, triggers);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float max_distance) {
  // The longer form's default applies here, so trigger volumes are hit as well.
  return raycast(origin, direction, max_distance, kAllLayers, hit);
}

bool Physics::linecast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit& hit, QueryTriggers triggers) {
  PhysicsWorld* w = world_or_log();
  return w && w->linecast(from, to, mask, hit, triggers);
}

bool Physics::linecast(Vec3 from, Vec3 to, RaycastHit& hit) { return linecast(from, to, kAllLayers, hit); }

void Physics::ignore_layer_collision(int a, int b, bool ignore) {
  if (PhysicsWorld* w = world_or_log()) w->ignore_layer_collision(a, b, ignore);
}

bool Physics::get_ignore_layer_collision(int a, int b) {
  PhysicsWorld* w = world_or_log();
  return w && w->layer_collision_ignored(a, b);
}

Vec3 Physics::gravity() {
  PhysicsWorld* w = PhysicsWorld::current();
  // The same value a new world starts with, so callers get one default either way.
  return w ? w->gravity() : Vec3{0, -9.81f, 0};
}

void Physics::set_gravity(Vec3 g) {
  if (PhysicsWorld* w = world_or_log()) w->set_gravity(g);
}

}  // namespace platform
