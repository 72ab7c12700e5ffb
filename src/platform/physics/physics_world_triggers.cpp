// Trigger pairs of boxes and spheres are decided here, exactly, instead of by Bullet's contact
// generation: a trigger needs only to know whether it overlaps, and a large volume may overlap
// hundreds of things at once, every step. Pairs of other shapes keep Bullet's contacts.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/physics/physics_world_impl.hpp"

namespace platform::detail {

namespace {

// Filled before it is read: left unset when made, since every pair of every step makes two
// lists of them.
struct Leaf {
  const btCollisionShape* shape;
  btTransform world;
  ColliderRec* owner;
};

constexpr int kMaxLeaves = kMaxSimpleLeaves;

struct Leaves {
  Leaf leaf[kMaxLeaves];
  int count = 0;
};

// Whether an object is made of boxes and spheres alone.
bool all_simple(const Entry& e) { return e.single ? e.single->simple : e.body && e.body->simple; }

// The boxes and spheres an object is made of, with the collider each belongs to; false when
// it has any other shape.
bool leaves_of(const btCollisionObject& o, const Entry& e, Leaves& out) {
  if (!all_simple(e)) return false;
  const btCollisionShape* shape = o.getCollisionShape();
  if (!shape->isCompound()) {
    out.leaf[0] = {shape, o.getWorldTransform(), e.single};
    out.count = 1;
    return true;
  }
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  const int n = compound->getNumChildShapes();
  for (int i = 0; i < n; ++i) {
    const btCollisionShape* child = compound->getChildShape(i);
    ColliderRec* owner = e.single;
    if (!owner && e.body && static_cast<std::size_t>(i) < e.body->child_owner.size()) {
      owner = e.body->child_owner[static_cast<std::size_t>(i)];
    }
    out.leaf[i] = {child, o.getWorldTransform() * compound->getChildTransform(i), owner};
  }
  out.count = n;
  return true;
}

bool boxes_overlap(const btTransform& ta, const btVector3& ha, const btTransform& tb, const btVector3& hb) {
  const btMatrix3x3& a = ta.getBasis();
  // b's axes and centre in a's frame.
  const btMatrix3x3 r = a.transposeTimes(tb.getBasis());
  const btVector3 t = a.transpose() * (tb.getOrigin() - ta.getOrigin());
  btScalar ar[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) ar[i][j] = btFabs(r[i][j]) + btScalar(1e-6);
  }
  for (int i = 0; i < 3; ++i) {
    if (btFabs(t[i]) > ha[i] + hb[0] * ar[i][0] + hb[1] * ar[i][1] + hb[2] * ar[i][2]) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (btFabs(d) > ha[0] * ar[0][j] + ha[1] * ar[1][j] + ha[2] * ar[2][j] + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar d = btFabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      const btScalar ra = ha[i1] * ar[i2][j] + ha[i2] * ar[i1][j];
      const btScalar rb = hb[j1] * ar[i][j2] + hb[j2] * ar[i][j1];
      if (d > ra + rb) return false;
    }
  }
  return true;
}

bool sphere_box_overlap(const btVector3& centre, btScalar radius, const btTransform& box, const btVector3& half) {
  const btVector3 p = box.invXform(centre);
  btVector3 nearest;
  for (int i = 0; i < 3; ++i) nearest[i] = btClamped(p[i], -half[i], half[i]);
  return (p - nearest).length2() < radius * radius;
}

bool leaves_overlap(const Leaf& a, const Leaf& b) {
  const bool a_box = a.shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
  const bool b_box = b.shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
  auto half = [](const Leaf& l) { return static_cast<const btBoxShape*>(l.shape)->getHalfExtentsWithMargin(); };
  auto radius = [](const Leaf& l) { return static_cast<const btSphereShape*>(l.shape)->getRadius(); };
  if (a_box && b_box) return boxes_overlap(a.world, half(a), b.world, half(b));
  if (a_box) return sphere_box_overlap(b.world.getOrigin(), radius(b), a.world, half(a));
  if (b_box) return sphere_box_overlap(a.world.getOrigin(), radius(a), b.world, half(b));
  const btScalar reach = radius(a) + radius(b);
  return (a.world.getOrigin() - b.world.getOrigin()).length2() < reach * reach;
}

// Where the bounds of `p` lie against the ball trigger `o`.
enum class BallBounds { NotABall, Inside, Outside, Across };

// A large volume (the activity zone around the player) holds most of what it overlaps whole, and
// needs no closer look at it; the corners of its bounds reach far past it, and what lies there
// is passed by without one either. The bounds carry the shapes' margins: what they leave out of
// the ball or take into it is wholly out or in.
BallBounds bounds_against_ball(const btBroadphaseProxy& p, const btCollisionObject& o) {
  const btCollisionShape* shape = o.getCollisionShape();
  if (!shape || shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return BallBounds::NotABall;
  const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
  const btVector3& c = o.getWorldTransform().getOrigin();
  btScalar far2 = 0, near2 = 0;
  for (int i = 0; i < 3; ++i) {
    const btScalar below = p.m_aabbMin[i] - c[i], above = c[i] - p.m_aabbMax[i];
    const btScalar d = std::max(btFabs(below), btFabs(above));
    far2 += d * d;
    const btScalar gap = std::max(btScalar(0), std::max(below, above));
    near2 += gap * gap;
  }
  if (far2 < r * r) return BallBounds::Inside;
  return near2 >= r * r ? BallBounds::Outside : BallBounds::Across;
}

// The pair had contacts of Bullet's before: they must not be read as an overlap.
void drop_contacts(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
  if (!pair.m_algorithm) return;
  pair.m_algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
  pair.m_algorithm = nullptr;
}

Overlap overlap_of(ColliderRec* x, ColliderRec* y) {
  return x->serial < y->serial ? Overlap{{x->serial, y->serial}, x, y} : Overlap{{y->serial, x->serial}, y, x};
}

// A pair's m_internalInfo1 holds where its record of the last step is: one past its place in
// WorldImpl::held_last or still_last, shifted by one, and the lowest bit telling which.
void* record_at(std::size_t size, bool still) { return reinterpret_cast<void*>(size << 1 | (still ? 1 : 0)); }

// Tells again what the pair told at the last step, when it is the same pair and neither side
// changed its make-up since; true if so.
bool tell_as_held_before(btBroadphasePair& pair, std::size_t record, ColliderRec& self) {
  WorldImpl& world = *self.entry.world;
  const std::size_t at = record >> 1;
  if ((record & 1) != 0 || at == 0 || at > world.held_last.size()) return false;
  const HeldPair& h = world.held_last[at - 1];
  // Same ids: both proxies, and so the records behind them, have lived since.
  if (h.uid0 != pair.m_pProxy0->m_uniqueId || h.uid1 != pair.m_pProxy1->m_uniqueId || h.self != &self ||
      h.self_epoch != self.epoch || h.body_epoch != h.body->epoch)
    return false;
  if (h.told) world.trigger_hits.push_back(h.overlap);
  world.held_now.push_back(h);
  pair.m_internalInfo1 = record_at(world.held_now.size(), false);
  return true;
}

bool same_bits(const btTransform& a, const btTransform& b) { return std::memcmp(&a, &b, sizeof(btTransform)) == 0; }

const std::uint32_t* epoch_of(const Entry& e) { return e.single ? &e.single->epoch : &e.body->epoch; }

// As tell_as_held_before, for a pair whose objects stand where they stood at the last step.
bool tell_as_still_before(btBroadphasePair& pair, std::size_t record, ColliderRec& self, const btCollisionObject& o0,
                          const btCollisionObject& o1) {
  WorldImpl& world = *self.entry.world;
  const std::size_t at = record >> 1;
  if ((record & 1) == 0 || at == 0 || at > world.still_last.size()) return false;
  const StillPair& h = world.still_last[at - 1];
  if (h.uid0 != pair.m_pProxy0->m_uniqueId || h.uid1 != pair.m_pProxy1->m_uniqueId || h.self != &self ||
      h.self_epoch != self.epoch || h.other_epoch != *h.other_epoch_at || !same_bits(h.pose0, o0.getWorldTransform()) ||
      !same_bits(h.pose1, o1.getWorldTransform()))
    return false;
  for (int i = 0; i < h.told; ++i) world.trigger_hits.push_back(h.overlap[i]);
  world.still_now.push_back(h);
  pair.m_internalInfo1 = record_at(world.still_now.size(), true);
  return true;
}

}  // namespace

void trigger_aware_near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                 const btDispatcherInfo& info) {
  const btBroadphaseProxy* p0 = pair.m_pProxy0;
  const btBroadphaseProxy* p1 = pair.m_pProxy1;
  const bool trig0 = (p0->m_collisionFilterGroup & kTriggerProxyGroup) != 0;
  const bool trig1 = (p1->m_collisionFilterGroup & kTriggerProxyGroup) != 0;
  if (!(trig0 || trig1)) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  // The broadphase pairs bounds that reach ahead of moving things; their own bounds first.
  const bool apart = !TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax);
  if (apart) {
    drop_contacts(pair, dispatcher);
    return;
  }
  // Set again below only where the pair is held.
  const auto held_at = reinterpret_cast<std::size_t>(pair.m_internalInfo1);
  pair.m_internalInfo1 = nullptr;
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  // A ball trigger holding the other side whole: every collider of it is inside.
  const BallBounds ball = trig0 ? bounds_against_ball(*p1, *o0) : bounds_against_ball(*p0, *o1);
  if (ball == BallBounds::Outside) {
    drop_contacts(pair, dispatcher);
    return;
  }
  if (ball == BallBounds::Inside) {
    ColliderRec& trigger_rec = *static_cast<const Entry*>((trig0 ? o0 : o1)->getUserPointer())->single;
    if (tell_as_held_before(pair, held_at, trigger_rec)) {
      drop_contacts(pair, dispatcher);
      return;
    }
  }
  const auto* e0 = static_cast<const Entry*>(o0->getUserPointer());
  const auto* e1 = static_cast<const Entry*>(o1->getUserPointer());
  const bool held = ball == BallBounds::Inside && all_simple(trig0 ? *e1 : *e0);
  if (!held && tell_as_still_before(pair, held_at, *(trig0 ? e0 : e1)->single, *o0, *o1)) {
    drop_contacts(pair, dispatcher);
    return;
  }
  Leaves l0, l1;
  if (!held && (!leaves_of(*o0, *e0, l0) || !leaves_of(*o1, *e1, l1))) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  drop_contacts(pair, dispatcher);
  ColliderRec* self = trig0 ? e0->single : e1->single;
  WorldImpl& world = *self->entry.world;
  if (held) {
    const Entry& e = trig0 ? *e1 : *e0;
    const std::size_t before = world.trigger_hits.size();
    auto report = [&](ColliderRec* owner) {
      if (owner && owner != self && world.layers_collide(self->layer, owner->layer))
        world.trigger_hits.push_back(overlap_of(self, owner));
    };
    if (e.single) {
      report(e.single);
    } else if (e.body) {
      ColliderRec* last = nullptr;
      for (ColliderRec* owner : e.body->child_owner) {
        if (owner != last) report(owner);
        last = owner;
      }
      // A body of one collider, or none the trigger hears, is remembered for the next step.
      const std::size_t told = world.trigger_hits.size() - before;
      if (told <= 1) {
        HeldPair h{p0->m_uniqueId, p1->m_uniqueId, self->epoch, e.body->epoch, self, e.body, told == 1, {}};
        if (h.told) h.overlap = world.trigger_hits.back();
        world.held_now.push_back(h);
        pair.m_internalInfo1 = record_at(world.held_now.size(), false);
      }
    }
    return;
  }
  // The trigger's side first; each collider of the other side is reported on its own.
  const Leaves& trigger = trig0 ? l0 : l1;
  const Leaves& other = trig0 ? l1 : l0;
  const std::size_t before = world.trigger_hits.size();
  ColliderRec* last = nullptr;
  for (int j = 0; j < other.count; ++j) {
    ColliderRec* owner = other.leaf[j].owner;
    if (!owner || owner == self || owner == last || !world.layers_collide(self->layer, owner->layer)) continue;
    for (int i = 0; i < trigger.count; ++i) {
      if (leaves_overlap(trigger.leaf[i], other.leaf[j])) {
        world.trigger_hits.push_back(overlap_of(self, owner));
        last = owner;
        break;
      }
    }
  }
  const std::size_t told = world.trigger_hits.size() - before;
  if (told <= StillPair::kMaxTold) {
    const Entry& e = trig0 ? *e1 : *e0;
    StillPair h{p0->m_uniqueId,
                p1->m_uniqueId,
                self->epoch,
                *epoch_of(e),
                self,
                epoch_of(e),
                o0->getWorldTransform(),
                o1->getWorldTransform(),
                static_cast<int>(told),
                {}};
    for (std::size_t i = 0; i < told; ++i) h.overlap[i] = world.trigger_hits[before + i];
    world.still_now.push_back(h);
    pair.m_internalInfo1 = record_at(world.still_now.size(), true);
  }
}

}  // namespace platform::detail
