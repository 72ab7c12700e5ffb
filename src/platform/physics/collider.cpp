/*
 * Ties a collider component to its record in the physics world: enabling adds the record,
 * disabling removes it, and a geometry change only marks it for a later rebuild. While there is no
 * record, setters just store their values, which are read when the shape is described. The small
 * accessors of RaycastHit and Collision are here too and give null when no collider is set.
 */
#include "platform/physics/collider.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/physics_world_impl.hpp"
#include "platform/physics/raycast_hit.hpp"
#include "platform/physics/rigidbody.hpp"

namespace platform {

Collider::~Collider() {
  if (rec_) {
    // A record still present here goes without exit events, since handlers would be given a
    // collider that is already being destroyed.
    if (PhysicsWorld* w = PhysicsWorld::current()) w->remove_collider(*this, false);
  }
}

void Collider::set_center(Vec3 c) {
  center_ = c;
  shape_changed();
}

void Collider::set_trigger(bool on) {
  if (on == is_trigger_) return;
  is_trigger_ = on;
  if (rec_) {
    // A collider that changes kind leaves the world and comes back, with its exits told.
    PhysicsWorld* w = PhysicsWorld::current();
    if (!w) return;
    w->remove_collider(*this);
    w->add_collider(*this);
  }
}

Rigidbody* Collider::attached_rigidbody() const {
  // A registered collider answers from its record and does not look at the hierarchy. Otherwise
  // the nearest enabled body, from its own object upward, is taken.
  if (rec_) return rec_->body ? rec_->body->rb : nullptr;
  for (const GameObject* o = &game_object(); o; o = o->parent()) {
    for (Rigidbody* rb : o->get_components<Rigidbody>()) {
      if (rb->enabled()) return rb;
    }
  }
  return nullptr;
}

const std::string& Collider::tag() const { return game_object().tag(); }
int Collider::layer() const { return game_object().layer(); }
bool Collider::compare_tag(std::string_view t) const { return game_object().compare_tag(t); }

void Collider::on_enable() {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->add_collider(*this);
}

void Collider::on_disable() {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->remove_collider(*this);
}

void Collider::shape_changed() {
  if (!rec_) return;
  if (PhysicsWorld* w = PhysicsWorld::current()) w->collider_changed(*this);
}

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attached_rigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

GameObject* Collision::game_object() const { return collider ? &collider->game_object() : nullptr; }
Transform* Collision::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace platform
