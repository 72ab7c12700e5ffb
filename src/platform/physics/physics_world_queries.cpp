// Ray and line casts against the world.
#include <algorithm>

#include "platform/physics/physics_world_impl.hpp"

namespace platform {

namespace {

// Bullet's ray test against a convex shape loses precision with the shape's size: on a slab
// hundreds of metres wide it misses the top by centimetres, enough to make wheels hop. Boxes,
// the commonest shape here, are tested again exactly.
bool exact_box_hit(const btCollisionObject& o, int child, const btVector3& from, const btVector3& to,
                   btScalar& fraction, btVector3& normal) {
  // For a compound, child selects the part, and its pose is stacked on the object's. An index out
  // of range, such as the -1 that addSingleResult passes when Bullet gives no shape info, returns
  // false. On false, fraction and normal stay untouched, so the caller keeps Bullet's own result.
  const btCollisionShape* shape = o.getCollisionShape();
  btTransform world = o.getWorldTransform();
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (child < 0 || child >= compound->getNumChildShapes()) return false;
    world = world * compound->getChildTransform(child);
    shape = compound->getChildShape(child);
  }
  if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
  const btTransform inv = world.inverse();
  // The ray is taken into the box's frame. d keeps its full length, so t0 and t1 are fractions of
  // the whole ray, the same unit as Bullet's hit fraction.
  const btVector3 a = inv(from);
  const btVector3 d = inv(to) - a;
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: there is no crossing to divide out, and the ray can only hit
    // if it starts between them.
    if (btFabs(d[i]) < SIMD_EPSILON) {
      if (a[i] < -half[i] || a[i] > half[i]) return false;
      continue;
    }
    // With half 1, start -5 and d 10, t0 is 0.4 and t1 is 0.6: the ray enters at 0.4 through the
    // negative face, so s stays -1. A ray going the other way swaps the two and enters through the
    // positive face.
    btScalar t0 = (-half[i] - a[i]) / d[i];
    btScalar t1 = (half[i] - a[i]) / d[i];
    btScalar s = -1;
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      sign = s;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  if (axis < 0) return false;  // the ray starts inside: keep what Bullet found
  btVector3 local(0, 0, 0);
  local[axis] = sign;
  fraction = enter;
  normal = world.getBasis() * local;
  return true;
}

// Keeps the closest accepted hit of one ray. needsCollision drops whole objects early, but a
// body's compound can mix colliders of different layers, so for bodies the layer check waits until
// addSingleResult knows which child was hit.
struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(const detail::WorldImpl& w, LayerMask m, QueryTriggers t, const Rigidbody* ig, btVector3 f, btVector3 to_)
      : world(w), mask(m), triggers(t), ignore(ig ? ig->physics_rec() : nullptr), from(f), to(to_) {}
  const detail::WorldImpl& world;
  LayerMask mask;
  QueryTriggers triggers;
  const detail::BodyRec* ignore;
  btVector3 from, to;
  detail::ColliderRec* hit = nullptr;
  btVector3 normal;

  // Layers are read live: code may have moved an object to another layer since the last step.
  bool passes(const detail::ColliderRec& c) const {
    if (!mask_has(mask, c.collider->layer())) return false;
    return !(c.trigger && triggers == QueryTriggers::Ignore);
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* e = static_cast<const detail::Entry*>(o->getUserPointer());
    if (!e) return false;
    // The entry of an attached trigger or mesh also names its body, so ignoring a body skips these
    // as well.
    if (ignore && e->body == ignore) return false;
    return !e->single || passes(*e->single);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    detail::ColliderRec* c = world.resolve(r.m_collisionObject, child);
    // Returning the unchanged fraction rejects this hit and lets the ray go on to what lies behind
    // it.
    if (!c || !passes(*c)) return m_closestHitFraction;
    btScalar fraction = r.m_hitFraction;
    btVector3 n =
        normal_in_world ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    exact_box_hit(*r.m_collisionObject, child, from, to, fraction, n);
    // The exact test may have moved the hit farther away, so it is compared again with the closest
    // one so far.
    if (fraction < m_closestHitFraction) {
      m_closestHitFraction = fraction;
      m_collisionObject = r.m_collisionObject;
      hit = c;
      normal = n;
    }
    return m_closestHitFraction;
  }
};

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance, LayerMask mask, RaycastHit& hit,
                           QueryTriggers triggers, const Rigidbody* ignore) {
  Vec3 dir = direction.normalized();
  // The negated comparison also turns away a NaN distance.
  if (dir.length_squared() == 0 || !(max_distance > 0)) return false;
  // Gives a finite end point even when the caller passes infinity.
  max_distance = std::min(max_distance, 1e5f);
  impl_->flush();
  btVector3 from = detail::to_bt(origin);
  btVector3 to = detail::to_bt(origin + dir * max_distance);
  RayCallback cb(*impl_, mask, triggers, ignore, from, to);
  impl_->world.rayTest(from, to, cb);
  if (!cb.hit) return false;
  hit.collider = cb.hit->collider;
  // The fraction counts along the capped length: 0.25 of 40 is 10.
  hit.distance = cb.m_closestHitFraction * max_distance;
  hit.point = origin + dir * hit.distance;
  hit.normal = detail::from_bt(cb.normal.length2() > 0 ? cb.normal.normalized() : cb.normal);
  return true;
}

bool PhysicsWorld::linecast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit& hit, QueryTriggers triggers,
                            const Rigidbody* ignore) {
  Vec3 d = to - from;
  float len = d.length();
  if (len <= 0) return false;
  return raycast(from, d / len, len, mask, hit, triggers, ignore);
}

}  // namespace platform
