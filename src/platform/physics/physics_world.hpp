#pragma once
// The physics service: one 0.02 s step of scaled game time per fixed step, then the step's
// trigger and collision events. Register it once: engine.add_subsystem(std::make_unique<PhysicsWorld>()).
//
// Events. Trigger enter comes on the first step two colliders overlap, stay on every later
// step, exit on the first step they no longer do, or at once when either collider is disabled
// or destroyed. Collision enter comes once when two solid colliders start touching. Each side
// is told with the other side's collider, and every component of the collider's object hears
// it, and, when the collider sits on a child of a body, every component of the body's object
// too. Components hear events while their object is active, even when they are themselves
// disabled, so that a component can switch itself on in response. A body with several
// colliders reports each of them separately. Pairs that never meet: two static colliders (also
// when one is a trigger), and two solid colliders of which neither is on a dynamic body (a
// kinematic prop passes through walls; its triggers still hear them). Queries hit triggers
// unless told to ignore them.
#include <memory>
#include <span>

#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/layer_mask.hpp"
#include "platform/physics/raycast_hit.hpp"

namespace platform {

class Collider;
class Rigidbody;
namespace detail {
struct WorldImpl;
}

class PhysicsWorld : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the running engine, or null.
  static PhysicsWorld* current();

  void physics_step(float dt) override;

  Vec3 gravity() const;
  void set_gravity(Vec3 g);

  // The nearest hit within `max_distance` along `direction`, on the layers of `mask`.
  // `ignore` leaves out one body's colliders (a car's own wheels looking for the ground).
  bool raycast(Vec3 origin, Vec3 direction, float max_distance, LayerMask mask, RaycastHit& hit,
               QueryTriggers triggers = QueryTriggers::Collide, const Rigidbody* ignore = nullptr);
  bool linecast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Collide,
                const Rigidbody* ignore = nullptr);
  // Rays cast together, each answered exactly as raycast() alone would answer it, from one walk
  // of the broadphase over the box around them all: for a few short rays close together (a car's
  // wheels, a camera's clearance), much cheaper than a walk each.
  struct Ray {
    Ray() = default;
    Ray(Vec3 o, Vec3 d, float max) : origin(o), direction(d), max_distance(max) {}
    Vec3 origin;
    Vec3 direction;
    float max_distance = 0;
    bool hit = false;  // the answer: whether it hit, and what
    RaycastHit result;
  };
  void raycast_all(std::span<Ray> rays, LayerMask mask, QueryTriggers triggers = QueryTriggers::Collide,
                   const Rigidbody* ignore = nullptr);

  void ignore_layer_collision(int a, int b, bool ignore = true);
  bool layer_collision_ignored(int a, int b) const;

  std::size_t collider_count() const;
  std::size_t body_count() const;
  std::uint64_t step_count() const;

  // Engine bookkeeping, called by colliders and bodies.
  void add_collider(Collider& c);
  // `tell_exits` false only when the collider is being destroyed without its hooks.
  void remove_collider(Collider& c, bool tell_exits = true);
  void collider_changed(Collider& c);
  void add_body(Rigidbody& rb);
  void remove_body(Rigidbody& rb);
  detail::WorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace platform
