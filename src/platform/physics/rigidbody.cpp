/*
 * Keeps a body's settings and hands them to its Bullet body while it has a record. rec_ is the
 * link: when it is null, setters only store their values and velocity getters return the stored
 * ones. Changes to settings such as mass, drag or constraints go through refresh, which rebuilds
 * the body from those fields, while velocities and forces go straight to Bullet. Queued moves wait
 * in the record until sync_poses applies them.
 */
#include "platform/physics/rigidbody.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace platform {

using detail::from_bt;
using detail::to_bt;

namespace {
// rebuild_body reads the settings back through the Rigidbody, so a setter has to store its field
// before calling this.
void refresh(detail::BodyRec* rec) {
  if (rec) rec->entry.world->rebuild_body(*rec);
}
}  // namespace

Rigidbody::~Rigidbody() {
  if (rec_) {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->remove_body(*this);
  }
}

void Rigidbody::on_enable() {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->add_body(*this);
}

void Rigidbody::on_disable() {
  // Saved while the record can still be read, so the getters have these values once it is gone.
  velocity_ = velocity();
  angular_velocity_ = angular_velocity();
  if (PhysicsWorld* w = PhysicsWorld::current()) w->remove_body(*this);
}

void Rigidbody::set_mass(float kg) {
  // Written this way round, the test also turns NaN into the minimum.
  mass_ = kg > 1e-4f ? kg : 1e-4f;
  refresh(rec_);
}

void Rigidbody::set_drag(float d) {
  drag_ = d < 0 ? 0 : d;
  refresh(rec_);
}

void Rigidbody::set_angular_drag(float d) {
  angular_drag_ = d < 0 ? 0 : d;
  refresh(rec_);
}

void Rigidbody::set_use_gravity(bool on) {
  if (on == use_gravity_) return;
  use_gravity_ = on;
  refresh(rec_);
}

void Rigidbody::set_kinematic(bool on) {
  if (on == kinematic_) return;
  kinematic_ = on;
  if (rec_) {
    // Speed from before the switch must not carry over into the new mode.
    rec_->body->setLinearVelocity(btVector3(0, 0, 0));
    rec_->body->setAngularVelocity(btVector3(0, 0, 0));
  }
  refresh(rec_);
}

void Rigidbody::set_constraints(std::uint32_t c) {
  constraints_ = c;
  refresh(rec_);
}

Vec3 Rigidbody::velocity() const { return rec_ ? from_bt(rec_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::set_velocity(Vec3 v) {
  velocity_ = v;
  // On a kinematic body the value is only stored; Bullet's body is left as it is.
  if (rec_ && !kinematic_) {
    rec_->body->setLinearVelocity(to_bt(v));
    rec_->body->activate(true);
  }
}

Vec3 Rigidbody::angular_velocity() const {
  return rec_ ? from_bt(rec_->body->getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::set_angular_velocity(Vec3 w) {
  angular_velocity_ = w;
  if (rec_ && !kinematic_) {
    rec_->body->setAngularVelocity(to_bt(w));
    rec_->body->activate(true);
  }
}

Vec3 Rigidbody::point_velocity(Vec3 p) const {
  if (!rec_) return velocity_;
  // Bullet expects the offset from the centre of mass in world axes and adds the spin's share:
  // angular velocity (0,2,0) at offset (1,0,0) adds (0,0,-2).
  return from_bt(rec_->body->getVelocityInLocalPoint(to_bt(p) - rec_->body->getWorldTransform().getOrigin()));
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

// Jumps at once and cancels a queued move, which would otherwise win in sync_poses.
void Rigidbody::set_position(Vec3 p) {
  transform().set_position(p);
  if (rec_) rec_->has_move = false;
}

void Rigidbody::set_rotation(Quat r) {
  transform().set_rotation(r);
  if (rec_) rec_->has_move = false;
}

void Rigidbody::move_position(Vec3 p) {
  if (!rec_) {
    transform().set_position(p);
    return;
  }
  // The first move since the last one was applied starts from the current pose, so the rotation is
  // kept. A later move_rotation changes the same target, and both take effect together.
  if (!rec_->has_move) rec_->move_target = detail::pose_to_bt(position(), rotation());
  rec_->move_target.setOrigin(to_bt(p));
  rec_->has_move = true;
}

void Rigidbody::move_rotation(Quat r) {
  if (!rec_) {
    transform().set_rotation(r);
    return;
  }
  if (!rec_->has_move) rec_->move_target = detail::pose_to_bt(position(), rotation());
  rec_->move_target.setRotation(to_bt(r.normalized()));
  rec_->has_move = true;
}

void Rigidbody::add_force(Vec3 f, ForceMode mode) {
  if (!rec_ || kinematic_) return;
  btRigidBody& b = *rec_->body;
  btVector3 v = to_bt(f);
  switch (mode) {
    case ForceMode::Force:
      b.applyCentralForce(v);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by mass, so multiplying first cancels it: acceleration 3 on 4 kg is a force
      // of 12. VelocityChange does the same with an impulse.
      b.applyCentralForce(v * mass_);
      break;
    case ForceMode::Impulse:
      b.applyCentralImpulse(v);
      break;
    case ForceMode::VelocityChange:
      b.applyCentralImpulse(v * mass_);
      break;
  }
  // A zero force does not wake the body, so calling this every frame with nothing to apply lets it
  // sleep.
  if (v.length2() > 0) b.activate();
}

void Rigidbody::add_relative_force(Vec3 local_f, ForceMode mode) { add_force(rotation() * local_f, mode); }

void Rigidbody::add_force_at_position(Vec3 f, Vec3 p, ForceMode mode) {
  if (!rec_ || kinematic_) return;
  btRigidBody& b = *rec_->body;
  btVector3 v = to_bt(f);
  // Lever arm from the centre of mass, in world axes; a force away from that point also turns the
  // body.
  btVector3 rel = to_bt(p) - b.getWorldTransform().getOrigin();
  switch (mode) {
    case ForceMode::Force:
      b.applyForce(v, rel);
      break;
    case ForceMode::Acceleration:
      b.applyForce(v * mass_, rel);
      break;
    case ForceMode::Impulse:
      b.applyImpulse(v, rel);
      break;
    case ForceMode::VelocityChange:
      b.applyImpulse(v * mass_, rel);
      break;
  }
  if (v.length2() > 0) b.activate();
}

void Rigidbody::add_torque(Vec3 t, ForceMode mode) {
  if (!rec_ || kinematic_) return;
  btRigidBody& b = *rec_->body;
  btVector3 v = to_bt(t);
  switch (mode) {
    case ForceMode::Force:
      b.applyTorque(v);
      break;
    case ForceMode::Acceleration:
      // Multiplying by the world inertia cancels Bullet's division by it, so the vector acts as an
      // angular acceleration. The inverse exists because rebuild_body gives each axis of a dynamic
      // body a minimum inertia.
      b.applyTorque(b.getInvInertiaTensorWorld().inverse() * v);
      break;
    case ForceMode::Impulse:
      b.applyTorqueImpulse(v);
      break;
    case ForceMode::VelocityChange:
      b.applyTorqueImpulse(b.getInvInertiaTensorWorld().inverse() * v);
      break;
  }
  if (v.length2() > 0) b.activate();
}

Vec3 Rigidbody::center_of_mass() const {
  if (explicit_com_ || !rec_) return com_;
  return from_bt(rec_->com);
}

void Rigidbody::set_center_of_mass(Vec3 local) {
  com_ = local;
  explicit_com_ = true;
  refresh(rec_);
}

void Rigidbody::reset_center_of_mass() {
  explicit_com_ = false;
  com_ = {};
  refresh(rec_);
}

Vec3 Rigidbody::world_center_of_mass() const {
  // The Bullet body's origin already is the centre of mass.
  if (rec_) return from_bt(rec_->body->getWorldTransform().getOrigin());
  return transform().position() + transform().rotation() * com_;
}

Vec3 Rigidbody::inertia_tensor() const {
  if (!rec_) return {};
  btVector3 inv = rec_->body->getInvInertiaDiagLocal();
  // An inverse of 0, as on a kinematic body, is reported as 0 rather than infinity; 0.25 becomes
  // 4.
  auto inv_or_zero = [](float x) { return x > 0 ? 1.0f / x : 0.0f; };
  return {inv_or_zero(inv.x()), inv_or_zero(inv.y()), inv_or_zero(inv.z())};
}

void Rigidbody::wake_up() {
  if (rec_) rec_->body->activate(true);
}

void Rigidbody::sleep() {
  if (rec_ && sleep_allowed_ && !kinematic_) {
    rec_->body->setLinearVelocity(btVector3(0, 0, 0));
    rec_->body->setAngularVelocity(btVector3(0, 0, 0));
    rec_->body->setActivationState(ISLAND_SLEEPING);
  }
}

bool Rigidbody::is_sleeping() const { return rec_ && rec_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::set_sleep_allowed(bool on) {
  if (on == sleep_allowed_) return;
  sleep_allowed_ = on;
  // Forced, because Bullet's plain setter does not leave DISABLE_DEACTIVATION. Kinematic bodies
  // are skipped since rebuild_body keeps them awake.
  if (rec_ && !kinematic_) rec_->body->forceActivationState(on ? ACTIVE_TAG : DISABLE_DEACTIVATION);
}

}  // namespace platform
