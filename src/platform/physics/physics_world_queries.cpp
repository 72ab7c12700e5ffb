// Ray and line casts against the world.
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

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

// A stack of tree nodes, or of leaves found, on the C++ stack while it is short.
class NodeList {
 public:
  NodeList() = default;
  NodeList(const NodeList&) = delete;
  NodeList& operator=(const NodeList&) = delete;
  void push(const btDbvtNode* n) {
    if (size_ == capacity_) [[unlikely]]
      grow();
    data_[size_++] = n;
  }
  const btDbvtNode* pop() { return data_[--size_]; }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  const btDbvtNode* operator[](std::size_t i) const { return data_[i]; }

 private:
  [[gnu::noinline]] void grow() {
    std::vector<const btDbvtNode*> bigger(data_, data_ + size_);
    bigger.resize(capacity_ * 2);
    heap_.swap(bigger);
    data_ = heap_.data();
    capacity_ *= 2;
  }
  static constexpr std::size_t kFixed = 64;
  const btDbvtNode* fixed_[kFixed];
  std::vector<const btDbvtNode*> heap_;
  const btDbvtNode** data_ = fixed_;
  std::size_t capacity_ = kFixed;
  std::size_t size_ = 0;
};

// The leaves of one of the broadphase's trees whose node and every ancestor `meets`, in the order
// of Bullet's own ray test (the second child first), so that of two equally near hits the same
// one wins. Bullet's own walk clears a stack of 128 entries for each tree of each ray.
template <class Meets, class Leaf>
void walk_tree(const btDbvtNode* root, Meets&& meets, Leaf&& leaf) {
  if (!root) return;
  NodeList stack;
  stack.push(root);
  do {
    const btDbvtNode* node = stack.pop();
    if (!meets(node->volume)) continue;
    if (node->isinternal()) {
      stack.push(node->childs[0]);
      stack.push(node->childs[1]);
    } else {
      leaf(node);
    }
  } while (!stack.empty());
}

// The parts of the compound bodies that rays cast together meet, found once for all of them:
// those whose bounds meet the box around all the rays, in the order of the bodies' own trees.
class SharedParts {
 public:
  SharedParts(const btVector3& lo, const btVector3& hi, btScalar margin) : lo_(lo), hi_(hi), margin_(margin) {}

  const NodeList& of(const btCollisionObject& o, const btDbvt& tree, const btTransform& inv) {
    for (const std::unique_ptr<Entry>& known : entries_) {
      if (known->object == &o) return known->parts;
    }
    Entry& e = *entries_.emplace_back(std::make_unique<Entry>());
    e.object = &o;
    // The box in the body's frame: around the box's corners there.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (int corner = 0; corner < 8; ++corner) {
      const btVector3 p = inv(
          btVector3(corner & 1 ? hi_.x() : lo_.x(), corner & 2 ? hi_.y() : lo_.y(), corner & 4 ? hi_.z() : lo_.z()));
      lo.setMin(p);
      hi.setMax(p);
    }
    const btVector3 margin(margin_, margin_, margin_);
    const btDbvtVolume box = btDbvtVolume::FromMM(lo - margin, hi + margin);
    walk_tree(
        tree.m_root, [&](const btDbvtVolume& v) { return Intersect(v, box); },
        [&](const btDbvtNode* leaf) { e.parts.push(leaf); });
    return e.parts;
  }

 private:
  struct Entry {
    const btCollisionObject* object = nullptr;
    NodeList parts;
  };
  btVector3 lo_, hi_;
  btScalar margin_;
  std::vector<std::unique_ptr<Entry>> entries_;
};

// Walks the broadphase along the ray as Bullet's own ray test does, but answers boxes, the
// commonest shape here, with the exact test alone: Bullet's cast against a convex shape costs
// many times more, and its answer would be replaced by the exact one anyway.
struct BoxFirstRay : btBroadphaseRayCallback {
  BoxFirstRay(RayCallback& r, const btVector3& from, const btVector3& to) : result(r), from_(from), to_(to) {
    from_pose.setIdentity();
    from_pose.setOrigin(from);
    to_pose.setIdentity();
    to_pose.setOrigin(to);
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1 : 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (result.m_closestHitFraction == btScalar(0)) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!result.needsCollision(o->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      if (!box(*o, -1)) btCollisionWorld::rayTestSingle(from_pose, to_pose, o, shape, o->getWorldTransform(), result);
      return true;
    }
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
      ball(*o, static_cast<const btSphereShape*>(shape)->getRadius());
      return true;
    }
    if (shape->isCompound()) {
      // The shapes along the ray one by one, each only when its collider is asked for: a body
      // of triggers alone has a stand-in shape that no ray may hit.
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      for_each_part_on_ray(*o, *compound, [&](int i) {
        const detail::ColliderRec* owner = result.world.resolve(o, i);
        if (!owner || !result.passes(*owner)) return;
        const btCollisionShape* part = compound->getChildShape(i);
        if (part->getShapeType() == BOX_SHAPE_PROXYTYPE && box(*o, i)) return;
        ChildResult child(result, *o, i);
        btCollisionWorld::rayTestSingle(from_pose, to_pose, o, part,
                                        o->getWorldTransform() * compound->getChildTransform(i), child);
      });
      return true;
    }
    btCollisionWorld::rayTestSingle(from_pose, to_pose, o, shape, o->getWorldTransform(), result);
    return true;
  }

  // The parts of `compound` whose bounds the ray meets, through its own tree when it has one.
  template <class F>
  void for_each_part_on_ray(const btCollisionObject& o, const btCompoundShape& compound, F&& f) const {
    const btDbvt* tree = compound.getDynamicAabbTree();
    if (!tree || !tree->m_root) {
      for (int i = 0; i < compound.getNumChildShapes(); ++i) f(i);
      return;
    }
    struct Parts : btDbvt::ICollide {
      explicit Parts(F& fn) : fn_(fn) {}
      void Process(const btDbvtNode* leaf) override { fn_(leaf->dataAsInt); }
      F& fn_;
    } parts(f);
    const btTransform inv = o.getWorldTransform().inverse();
    const btVector3 from = inv(from_);
    const btVector3 to = inv(to_);
    if (!shared) {
      btDbvt::rayTest(tree->m_root, from, to, parts);
      return;
    }
    // The parts near all the rays, each tested as Bullet's walk of the tree tests it.
    btVector3 dir = to - from;
    dir.normalize();
    btVector3 inverse;
    unsigned signs[3];
    for (int i = 0; i < 3; ++i) {
      inverse[i] = dir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
      signs[i] = inverse[i] < btScalar(0.0);
    }
    const btScalar lambda_max = dir.dot(to - from);
    const NodeList& near = shared->of(o, *tree, inv);
    for (std::size_t k = 0; k < near.size(); ++k) {
      const btVector3 bounds[2] = {near[k]->volume.Mins(), near[k]->volume.Maxs()};
      btScalar tmin = 1;
      if (btRayAabb2(from, inverse, signs, bounds, tmin, 0, lambda_max)) parts.Process(near[k]);
    }
  }

  // Bullet's test of one shape of a body, told as a hit on that shape of the body.
  struct ChildResult : btCollisionWorld::RayResultCallback {
    ChildResult(RayCallback& r, const btCollisionObject& o, int i) : result(r), object(o), index(i) {
      m_closestHitFraction = r.m_closestHitFraction;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normal_in_world) override {
      btCollisionWorld::LocalShapeInfo info{0, index};
      btCollisionWorld::LocalRayResult as_part(&object, &info, hit.m_hitNormalLocal, hit.m_hitFraction);
      m_closestHitFraction = result.addSingleResult(as_part, normal_in_world);
      return m_closestHitFraction;
    }
    RayCallback& result;
    const btCollisionObject& object;
    int index;
  };

  // False when the ray starts inside the box, which Bullet's test answers.
  bool box(const btCollisionObject& o, int child) {
    btScalar fraction = 1;
    btVector3 normal;
    if (!exact_box_hit(o, child, from_, to_, fraction, normal)) return !starts_inside(o, child);
    if (fraction < result.m_closestHitFraction) {
      btCollisionWorld::LocalShapeInfo info{0, child};
      btCollisionWorld::LocalRayResult hit(&o, child >= 0 ? &info : nullptr, normal, fraction);
      result.addSingleResult(hit, true);
    }
    return true;
  }

  // A ray that starts inside a ball does not hit it, as with Bullet's own test.
  void ball(const btCollisionObject& o, btScalar r) {
    const btVector3 d = to_ - from_;
    const btVector3 m = from_ - o.getWorldTransform().getOrigin();
    const btScalar c = m.length2() - r * r;
    if (c <= 0) return;
    const btScalar a = d.length2();
    const btScalar b = m.dot(d);
    const btScalar disc = b * b - a * c;
    if (a <= SIMD_EPSILON || b >= 0 || disc < 0) return;
    const btScalar fraction = (-b - btSqrt(disc)) / a;
    if (fraction > 1 || fraction >= result.m_closestHitFraction) return;
    btVector3 normal = (m + d * fraction).normalized();
    btCollisionWorld::LocalRayResult hit(&o, nullptr, normal, fraction);
    result.addSingleResult(hit, true);
  }

  bool starts_inside(const btCollisionObject& o, int child) const {
    const btCollisionShape* shape = o.getCollisionShape();
    btTransform pose = o.getWorldTransform();
    if (child >= 0) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      pose = pose * compound->getChildTransform(child);
      shape = compound->getChildShape(child);
    }
    const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    const btVector3 a = pose.invXform(from_);
    return btFabs(a.x()) <= half.x() && btFabs(a.y()) <= half.y() && btFabs(a.z()) <= half.z();
  }

  RayCallback& result;
  btVector3 from_, to_;
  btTransform from_pose, to_pose;
  SharedParts* shared = nullptr;  // when cast with others
};

// Bullet's test of a ray against a node's bounds, as its broadphase ray test makes it.
bool ray_meets(const BoxFirstRay& ray, const btDbvtVolume& v) {
  const btVector3 bounds[2] = {v.Mins(), v.Maxs()};
  btScalar tmin = 1;
  return btRayAabb2(ray.from_, ray.m_rayDirectionInverse, ray.m_signs, bounds, tmin, 0, ray.m_lambda_max);
}

void walk_ray(const btDbvtBroadphase& broadphase, BoxFirstRay& ray) {
  for (const btDbvt& set : broadphase.m_sets) {
    walk_tree(
        set.m_root, [&](const btDbvtVolume& v) { return ray_meets(ray, v); },
        [&](const btDbvtNode* leaf) { ray.process(static_cast<const btBroadphaseProxy*>(leaf->data)); });
  }
}

struct RayEnds {
  Vec3 dir;
  float max_distance = 0;
  btVector3 from, to;
};

// The ray as a cast takes it; false for one that cannot hit anything.
bool ends_of(Vec3 origin, Vec3 direction, float max_distance, RayEnds& out) {
  out.dir = direction.normalized();
  if (out.dir.length_squared() == 0 || !(max_distance > 0)) return false;
  out.max_distance = std::min(max_distance, 1e5f);
  out.from = detail::to_bt(origin);
  out.to = detail::to_bt(origin + out.dir * out.max_distance);
  return true;
}

bool answer(const RayCallback& cb, Vec3 origin, const RayEnds& ray, RaycastHit& hit) {
  if (!cb.hit) return false;
  hit.collider = cb.hit->collider;
  hit.distance = cb.m_closestHitFraction * ray.max_distance;
  hit.point = origin + ray.dir * hit.distance;
  hit.normal = detail::from_bt(cb.normal.length2() > 0 ? cb.normal.normalized() : cb.normal);
  return true;
}

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance, LayerMask mask, RaycastHit& hit,
                           QueryTriggers triggers, const Rigidbody* ignore) {
  RayEnds ray;
  if (!ends_of(origin, direction, max_distance, ray)) return false;
  impl_->flush();
  RayCallback cb(*impl_, mask, triggers, ignore, ray.from, ray.to);
  BoxFirstRay walk(cb, ray.from, ray.to);
  walk_ray(impl_->broadphase, walk);
  return answer(cb, origin, ray, hit);
}

// A leaf whose bounds a ray meets meets the box around that ray, and so do all its ancestors,
// which hold it: the leaves found in the box around all the rays hold every leaf that a ray's own
// walk would find, in the same order. Each ray then tests those leaves alone, as its walk would.
void PhysicsWorld::raycast_all(std::span<Ray> rays, LayerMask mask, QueryTriggers triggers, const Rigidbody* ignore) {
  // Against the rounding of the rays' own tests of the bounds, far from the origin.
  constexpr btScalar kMargin = 0.05f;
  std::array<RayEnds, 8> fixed_ends;
  std::vector<RayEnds> more_ends;
  RayEnds* ends = fixed_ends.data();
  if (rays.size() > fixed_ends.size()) {
    more_ends.resize(rays.size());
    ends = more_ends.data();
  }
  bool any = false;
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (std::size_t i = 0; i < rays.size(); ++i) {
    rays[i].hit = false;
    if (!ends_of(rays[i].origin, rays[i].direction, rays[i].max_distance, ends[i])) {
      ends[i].max_distance = 0;
      continue;
    }
    any = true;
    lo.setMin(ends[i].from);
    lo.setMin(ends[i].to);
    hi.setMax(ends[i].from);
    hi.setMax(ends[i].to);
  }
  if (!any) return;
  impl_->flush();
  const btVector3 margin(kMargin, kMargin, kMargin);
  const btDbvtVolume box = btDbvtVolume::FromMM(lo - margin, hi + margin);
  SharedParts parts(lo, hi, kMargin);
  NodeList near;
  for (const btDbvt& set : impl_->broadphase.m_sets) {
    walk_tree(
        set.m_root, [&](const btDbvtVolume& v) { return Intersect(v, box); },
        [&](const btDbvtNode* leaf) { near.push(leaf); });
  }
  for (std::size_t i = 0; i < rays.size(); ++i) {
    if (ends[i].max_distance == 0) continue;
    RayCallback cb(*impl_, mask, triggers, ignore, ends[i].from, ends[i].to);
    BoxFirstRay walk(cb, ends[i].from, ends[i].to);
    walk.shared = &parts;
    for (std::size_t k = 0; k < near.size(); ++k) {
      if (ray_meets(walk, near[k]->volume)) walk.process(static_cast<const btBroadphaseProxy*>(near[k]->data));
    }
    rays[i].hit = answer(cb, rays[i].origin, ends[i], rays[i].result);
  }
}

bool PhysicsWorld::linecast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit& hit, QueryTriggers triggers,
                            const Rigidbody* ignore) {
  Vec3 d = to - from;
  float len = d.length();
  if (len <= 0) return false;
  return raycast(from, d / len, len, mask, hit, triggers, ignore);
}

}  // namespace platform
