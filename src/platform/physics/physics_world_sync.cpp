// Poses between the objects' transforms and Bullet, before and after each step.
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace platform::detail {

namespace {

// Equal within a distance of 1e-5, since the limit is on the squared length. The dot product's
// sign is dropped because q and -q are the same rotation.
bool nearly_same(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
  btQuaternion qa = a.getRotation();
  btQuaternion qb = b.getRotation();
  return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) < 1e-7f;
}

}  // namespace

void WorldImpl::sync_poses() {
  for (BodyRec* bp : body_order) {
    BodyRec& b = *bp;
    // Through the records' own links to the objects: most bodies and colliders of a step stand
    // still, and the walk reads of each only its transform's version and its layer.
    const Transform& t = b.game_object->transform();
    // Set kinematic or not, a body is rebuilt at once, so that the flag it is in the world with is
    // the body's own.
    const bool kinematic = b.kinematic_in_world;
    btRigidBody& body = *b.body;
    bool moved = false;
    btTransform target;
    if (b.has_move) {
      target = b.move_target;
      moved = true;
    } else if (t.version() != b.version) {
      target = object_pose(t);
      moved = true;
    }
    if (moved) {
      btTransform pose = b.body_from_object(target);
      body.setWorldTransform(pose);
      if (!kinematic) {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
      }
      if (!b.has_move) b.version = t.version();
      b.bounds_due = true;
    }
    // The colliders with objects of their own follow a body that moved, by code or by the last
    // step; those of a body standing still stay where they are.
    bool follow = moved || (!kinematic && body.isActive());
    bool rebuild = false;
    bool retune = false;  // a collider's shape or layer to redo
    std::vector<ColliderRec*> moved_out;
    for (ColliderRec* c : b.colliders) {
      const Transform& ct = c->game_object->transform();
      if (ct.version() == c->version) {
        retune = retune || c->shape_dirty || c->layer != c->game_object->layer();
        continue;
      }
      follow = true;
      c->version = ct.version();
      retune = retune || c->shape_dirty || c->layer != c->game_object->layer();
      // On the body's own object it moves with the body, however the body moved; on a child
      // of it whose own pose and scale are unchanged, too.
      if (&ct == &t && t.lossy_scale() == c->scale) continue;
      if (c->local_known && ct.parent() == &t && ct.local_position() == c->local_position &&
          ct.local_rotation() == c->local_rotation && ct.local_scale() == c->local_scale &&
          t.lossy_scale() == c->parent_scale) {
        continue;
      }
      c->local_known = false;
      if (!(ct.lossy_scale() == c->scale)) {
        c->shape_dirty = true;
        retune = true;
      }
      if (&ct == &t) continue;
      if (find_body_for(*c->collider) != &b) {
        moved_out.push_back(c);
        continue;
      }
      btTransform rel = btTransform(btQuaternion::getIdentity(), b.com).inverse() * relative_pose(ct, t);
      if (c->shape_dirty || !nearly_same(rel, c->rel)) {
        rebuild = rebuild || !c->shape_dirty;
      } else if (ct.parent() == &t) {
        c->local_known = true;
        c->local_position = ct.local_position();
        c->local_rotation = ct.local_rotation();
        c->local_scale = ct.local_scale();
        c->parent_scale = t.lossy_scale();
      }
    }
    for (ColliderRec* c : moved_out) attach(*c);
    if (rebuild) rebuild_body(b);
    if (!retune && moved_out.empty()) {
      if (follow) {
        for (ColliderRec* c : b.colliders) {
          if (c->object && c->in_world) place_own_object(*c, true);
        }
      }
      continue;
    }
    std::vector<ColliderRec*> attached = b.colliders;
    for (ColliderRec* c : attached) {
      if (c->shape_dirty) attach(*c);
      if (c->layer != c->collider->layer()) {
        c->layer = c->collider->layer();
        ++c->epoch;
        if (c->in_world)
          readd(c->object.get());
        else
          rebuild_body(b);
      }
      if (follow && c->object && c->in_world) place_own_object(*c, true);
    }
  }
  // Static colliders: only those whose transform or layer changed since the last step.
  for (Transform* changed : Transform::take_watched_changes()) {
    const auto& components = changed->game_object().components();
    for (std::size_t i = 0; i < components.size(); ++i) {
      auto* collider = dynamic_cast<Collider*>(components[i].get());
      ColliderRec* rec = collider ? collider->physics_rec() : nullptr;
      if (rec && rec->watching && rec->entry.world == this) sync_static(*rec);
    }
  }
}

void WorldImpl::sync_static(ColliderRec& c) {
  if (c.layer != c.collider->layer()) {
    c.layer = c.collider->layer();
    ++c.epoch;
    if (c.in_world) readd(c.object.get());
  }
  const Transform& ct = c.collider->transform();
  if (ct.version() == c.version) return;
  c.version = ct.version();
  if (find_body_for(*c.collider)) {
    attach(c);
  } else if (!(ct.lossy_scale() == c.scale)) {
    build_shapes(c);
    add_own_object(c);
  } else {
    place_own_object(c);
  }
}

void WorldImpl::write_back() {
  for (BodyRec* bp : body_order) {
    BodyRec& b = *bp;
    Rigidbody& rb = *b.rb;
    bool kinematic = rb.is_kinematic();
    if (kinematic && !b.has_move) continue;
    if (!kinematic && !b.body->isActive()) continue;
    btTransform obj = b.object_from_body(b.body->getWorldTransform());
    Transform& t = rb.transform();
    t.set_position_and_rotation(from_bt(obj.getOrigin()), from_bt(obj.getRotation()));
    b.version = t.version();
    b.has_move = false;
    for (ColliderRec* c : b.colliders) c->version = c->collider->transform().version();
  }
}

}  // namespace platform::detail
