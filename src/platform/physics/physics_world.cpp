// The physics world itself: its lifetime, the colliders and bodies registered with it, which
// pairs may meet, and the order of one step. Shapes and bodies, pose sync, events and queries
// each have a file of their own beside this one.
#include "platform/physics/physics_world.hpp"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace platform {
namespace detail {

namespace {
constexpr btScalar kBoundsLead = 4.0f;

// Layer filter for the children of compound shapes (a body whose colliders sit on different
// layers). Shapes carry their collider record; a shape without one always collides.
bool child_pair_filter(const btCollisionShape* s0, const btCollisionShape* s1) {
  const auto* a = static_cast<const ColliderRec*>(s0->getUserPointer());
  const auto* b = static_cast<const ColliderRec*>(s1->getUserPointer());
  if (!a || !b || !a->entry.world) return true;
  return a->entry.world->layers_collide(a->layer, b->layer);
}

}  // namespace

// Decides whether two objects may meet before any contact between them is computed. An entry with
// `single` set stands for one collider's own object and may still name a body; an entry without it
// stands for a body's compound.
bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  const auto* e0 = static_cast<const Entry*>(o0->getUserPointer());
  const auto* e1 = static_cast<const Entry*>(o1->getUserPointer());
  if (!e0 || !e1) return false;
  // Parts of one body never meet each other. The null test keeps two static objects from passing
  // as the same body.
  if (e0->body && e0->body == e1->body) return false;
  bool trig0 = e0->single && e0->single->trigger;
  bool trig1 = e1->single && e1->single->trigger;
  if (trig0 || trig1) {
    // A trigger hears bodies, and bodies hear triggers; two static things never meet.
    if (!e0->body && !e1->body) return false;
  } else {
    // A solid pair needs a dynamic body on at least one side. A collider with its own object does
    // not count as dynamic, even when its entry names a body.
    bool dyn0 = e0->body && !e0->single && !e0->body->kinematic_in_world;
    bool dyn1 = e1->body && !e1->body->kinematic_in_world && !e1->single;
    if (!dyn0 && !dyn1) return false;
  }
  // A single collider brings one layer bit, a body a mask that may hold several. The pair passes
  // if any two of the layers may meet; child_pair_filter then decides for the separate shapes
  // inside compounds.
  LayerMask l0 = e0->single ? layer_bit(e0->single->layer) : e0->body->layer_bits;
  LayerMask l1 = e1->single ? layer_bit(e1->single->layer) : e1->body->layer_bits;
  // An empty mask, such as layer_bit gives for layer 32, meets nothing.
  if (!l0 || !l1) return false;
  return world_.layers_collide_mask(l0, l1);
}

void MoverIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
  members_.resize(0);
  for (BodyRec* b : impl_.dynamic_bodies) {
    btRigidBody* body = b->body.get();
    if (b->in_world && !body->isStaticOrKinematicObject()) members_.push_back(body);
  }
  members_.quickSort([](const btCollisionObject* a, const btCollisionObject* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
  });
  for (int i = 0; i < members_.size(); ++i) {
    members_[i]->setIslandTag(i);
    members_[i]->setCompanionId(-1);
    members_[i]->setHitFraction(1);
  }
  initUnionFind(members_.size());
  // Pairs of which one side is static or kinematic merge nothing: Bullet's test skips them.
  findUnions(dispatcher, world);
}

void MoverIslands::storeIslandActivationState(btCollisionWorld* /*world*/) {
  for (int i = 0; i < members_.size(); ++i) {
    members_[i]->setIslandTag(getUnionFind().find(i));
    // Where buildIslands finds the member in the world's array.
    getUnionFind().getElement(i).m_sz = members_[i]->getWorldArrayIndex();
    members_[i]->setCompanionId(-1);
  }
}

void StepWorld::updateAabbs() {
  for (BodyRec* b : impl_.body_order) {
    if (b->in_world && b->body->isActive() && (b->bounds_due || !b->kinematic_in_world))
      updateSingleAabb(b->body.get());
    b->bounds_due = false;
    for (ColliderRec* c : b->colliders) {
      if (c->bounds_due && c->object && c->in_world && c->object->isActive()) updateSingleAabb(c->object.get());
      c->bounds_due = false;
    }
  }
}

namespace {

bool same_bits(const btMatrix3x3& a, const btMatrix3x3& b) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (std::bit_cast<std::uint32_t>(a[i][j]) != std::bit_cast<std::uint32_t>(b[i][j])) return false;
    }
  }
  return true;
}

// What btRigidBody::saveKinematicState does for a body without a motion state, with the spin
// between two equal bases taken from the last time it was worked out for that basis: the same
// numbers, without the matrix inverse and arc cosine for each car along a straight.
void save_kinematic_state(BodyRec& b, btScalar dt) {
  btRigidBody& body = *b.body;
  const btTransform& from = body.getInterpolationWorldTransform();
  const btTransform& to = body.getWorldTransform();
  const btVector3 linear = (to.getOrigin() - from.getOrigin()) / dt;
  const bool unturned = same_bits(from.getBasis(), to.getBasis());
  btVector3 angular;
  if (unturned && b.unturned_step == dt && same_bits(b.unturned_basis, to.getBasis())) {
    angular = b.unturned_spin;
  } else {
    btVector3 axis;
    btScalar angle;
    btTransformUtil::calculateDiffAxisAngle(from, to, axis, angle);
    angular = axis * angle / dt;
    if (unturned) {
      b.unturned_basis = to.getBasis();
      b.unturned_spin = angular;
      b.unturned_step = dt;
    }
  }
  body.setLinearVelocity(linear);
  body.setAngularVelocity(angular);
  body.setInterpolationLinearVelocity(linear);
  body.setInterpolationAngularVelocity(angular);
  body.setInterpolationWorldTransform(to);
}

}  // namespace

void StepWorld::saveKinematicState(btScalar timeStep) {
  for (BodyRec* b : impl_.body_order) {
    btRigidBody& body = *b->body;
    // One that was not posed this step stands still: its velocities are zero once saved so.
    const bool still = !b->bounds_due && body.getLinearVelocity().isZero() && body.getAngularVelocity().isZero();
    if (!b->in_world || body.getActivationState() == ISLAND_SLEEPING || !body.isKinematicObject() || still) continue;
    if (timeStep != 0 && !body.getMotionState())
      save_kinematic_state(*b, timeStep);
    else
      body.saveKinematicState(timeStep);
  }
}

WorldImpl::WorldImpl(PhysicsWorld& o) : owner(o) {
  collides.fill(kAllLayers);
  world.setGravity(btVector3(0, -9.81f, 0));
  world.getPairCache()->setOverlapFilterCallback(&filter);
  dispatcher.setNearCallback(&trigger_aware_near_callback);
  // Static objects keep their bounds; moved ones are refreshed one by one.
  world.setForceUpdateAllAabbs(false);
  // A moving object's bounds in the broadphase reach ahead of it by this share of its size, so
  // that its tree entry is redone and its neighbours sought again only every few steps: most
  // things here (cars, the activity zone around the player) keep moving the same way. Reaching
  // twice its length ahead, a car searches a quarter as often as at half of it, for more pairs
  // whose bounds lie apart: those a trigger drops at the first look (see kTriggerProxyGroup).
  broadphase.m_prediction = kBoundsLead;
  gCompoundChildShapePairCallback = &child_pair_filter;
  gCompoundCompoundChildShapePairCallback = &child_pair_filter;
}

WorldImpl::~WorldImpl() {
  for (auto& [serial, c] : colliders) {
    if (c->object && c->in_world) world.removeCollisionObject(c->object.get());
    if (Collider* col = c->ref.get()) {
      col->set_physics_rec(nullptr);
      update_watch(*c);
    }
  }
  for (auto& [serial, b] : bodies) {
    if (b->in_world) world.removeRigidBody(b->body.get());
    if (Rigidbody* rb = b->ref.get()) rb->set_physics_rec(nullptr);
  }
}

bool WorldImpl::layers_collide_mask(LayerMask a, LayerMask b) const {
  // Only the layers of `a`: a single one, mostly.
  for (LayerMask rest = a; rest != 0; rest &= rest - 1) {
    if (collides[static_cast<std::size_t>(std::countr_zero(rest))] & b) return true;
  }
  return false;
}

// Registers components that were enabled while there was no world to add them to. The flag is set
// before the engine is looked up, so this is tried once only, and components that already have a
// record are passed over.
void WorldImpl::adopt_existing() {
  adopted = true;
  Engine* e = Engine::current_or_null();
  if (!e) return;
  std::vector<GameObject*> objects = e->all_objects();
  for (GameObject* o : objects) {
    if (!o->active_in_hierarchy()) continue;
    for (Rigidbody* rb : o->get_components<Rigidbody>()) {
      if (rb->created() && rb->enabled() && !rb->physics_rec()) owner.add_body(*rb);
    }
  }
  for (GameObject* o : objects) {
    if (!o->active_in_hierarchy()) continue;
    for (Collider* c : o->get_components<Collider>()) {
      if (c->created() && c->enabled() && !c->physics_rec()) owner.add_collider(*c);
    }
  }
}

void WorldImpl::flush() {
  if (!adopted) adopt_existing();
  if (repair_all_pairs) {
    repair_all_pairs = false;
    for (auto& [s, b] : bodies) {
      if (b->in_world) readd(b->body.get());
    }
    for (auto& [s, c] : colliders) {
      if (c->in_world) readd(c->object.get());
    }
  }
  if (!any_dirty) return;
  any_dirty = false;
  // In serial order, bodies first, as a walk over all records would go.
  auto take = [](std::vector<std::uint64_t>& list) {
    std::vector<std::uint64_t> out;
    out.swap(list);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  };
  for (std::uint64_t serial : take(dirty_bodies)) {
    auto it = bodies.find(serial);
    if (it != bodies.end() && it->second->dirty) rebuild_body(*it->second);
  }
  for (std::uint64_t serial : take(dirty_colliders)) {
    auto it = colliders.find(serial);
    if (it != colliders.end() && (it->second->attach_dirty || it->second->shape_dirty)) attach(*it->second);
  }
}

void WorldImpl::remove_collider(ColliderRec& c, bool tell_exits) {
  std::uint64_t serial = c.serial;
  remove_own_object(c);
  detach_from_body(c);
  c.collider->set_physics_rec(nullptr);
  update_watch(c);
  // The record stays alive while the exits run (handlers may disable more colliders).
  std::unique_ptr<ColliderRec> owned = std::move(colliders[serial]);
  colliders.erase(serial);
  std::erase(collider_order, owned.get());
  if (tell_exits) {
    send_exits_of(*owned);
  } else {
    std::erase_if(triggers, [&](const auto& kv) { return kv.first.a == serial || kv.first.b == serial; });
    std::erase_if(touching, [&](const auto& kv) { return kv.first.a == serial || kv.first.b == serial; });
  }
}

void WorldImpl::remove_body(BodyRec& b) {
  std::uint64_t serial = b.serial;
  if (b.in_world) world.removeRigidBody(b.body.get());
  b.in_world = false;
  for (ColliderRec* c : b.colliders) {
    remove_own_object(*c);
    c->body = nullptr;
    ++attachments;
    c->attach_dirty = true;
    mark_dirty(*c);
  }
  any_dirty = true;
  b.colliders.clear();
  b.rb->set_physics_rec(nullptr);
  std::erase(body_order, &b);
  std::erase(dynamic_bodies, &b);
  bodies.erase(serial);
}

}  // namespace detail
// --- PhysicsWorld ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<detail::WorldImpl>(*this)) {}

// Defined here because the unique_ptr needs the complete WorldImpl to delete it, and the header
// only declares that type.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::current() {
  Engine* e = Engine::current_or_null();
  return e ? e->subsystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::physics_step(float dt) {
  detail::WorldImpl& w = *impl_;
  w.flush();
  w.sync_poses();
  for (detail::BodyRec* b : w.body_order) {
    b->pre_linear = b->body->getLinearVelocity();
    b->pre_angular = b->body->getAngularVelocity();
  }
  w.trigger_hits.clear();
  w.held_last.swap(w.held_now);
  w.held_now.clear();
  w.still_last.swap(w.still_now);
  w.still_now.clear();
  w.world.stepSimulation(dt, 0);
  ++w.steps;
  w.settle_still_tree();
  w.write_back();
  w.gather_and_deliver();
}

Vec3 PhysicsWorld::gravity() const { return detail::from_bt(impl_->world.getGravity()); }

void PhysicsWorld::set_gravity(Vec3 g) {
  impl_->world.setGravity(detail::to_bt(g));
  // Bullet's world passes gravity on to active bodies only, so every body that uses it is set
  // here, sleeping ones included.
  for (auto& [s, b] : impl_->bodies) {
    if (b->rb->use_gravity() && !b->rb->is_kinematic()) b->body->setGravity(detail::to_bt(g));
  }
}

void PhysicsWorld::ignore_layer_collision(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    log("Physics: layer out of range 0-31 in ignore_layer_collision");
    return;
  }
  auto ua = static_cast<std::size_t>(a);
  auto ub = static_cast<std::size_t>(b);
  LayerMask before = impl_->collides[ua];
  // Both rows are written to keep the table symmetric: ignoring 3 and 5 clears bit 5 in row 3 and
  // bit 3 in row 5.
  if (ignore) {
    impl_->collides[ua] &= ~layer_bit(b);
    impl_->collides[ub] &= ~layer_bit(a);
  } else {
    impl_->collides[ua] |= layer_bit(b);
    impl_->collides[ub] |= layer_bit(a);
  }
  // The two rows change together, so comparing one is enough. A call that changes nothing does not
  // cause all pairs to be rebuilt.
  if (before != impl_->collides[ua]) impl_->repair_all_pairs = true;
}

bool PhysicsWorld::layer_collision_ignored(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return !impl_->layers_collide(a, b);
}

std::size_t PhysicsWorld::collider_count() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::body_count() const { return impl_->bodies.size(); }
std::uint64_t PhysicsWorld::step_count() const { return impl_->steps; }

void PhysicsWorld::add_collider(Collider& c) {
  if (c.physics_rec()) return;
  auto rec = std::make_unique<detail::ColliderRec>();
  rec->collider = &c;
  rec->game_object = &c.game_object();
  rec->ref = Ref<Collider>(&c);
  rec->serial = impl_->next_serial++;
  rec->trigger = c.is_trigger();
  rec->layer = c.layer();
  rec->entry.world = impl_.get();
  rec->entry.single = rec.get();
  c.set_physics_rec(rec.get());
  impl_->collider_order.push_back(rec.get());
  impl_->mark_dirty(*rec);
  impl_->colliders[rec->serial] = std::move(rec);
}

void PhysicsWorld::remove_collider(Collider& c, bool tell_exits) {
  if (detail::ColliderRec* r = c.physics_rec()) impl_->remove_collider(*r, tell_exits);
}

void PhysicsWorld::collider_changed(Collider& c) {
  if (detail::ColliderRec* r = c.physics_rec()) {
    r->shape_dirty = true;
    impl_->mark_dirty(*r);
  }
}

void PhysicsWorld::add_body(Rigidbody& rb) {
  if (rb.physics_rec()) return;
  Vec3 v = rb.velocity();
  Vec3 w = rb.angular_velocity();
  auto rec = std::make_unique<detail::BodyRec>();
  rec->rb = &rb;
  rec->game_object = &rb.game_object();
  rec->ref = Ref<Rigidbody>(&rb);
  rec->serial = impl_->next_serial++;
  rec->compound = std::make_unique<btCompoundShape>(true);
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, rec->compound.get());
  rec->body = std::make_unique<btRigidBody>(info);
  rec->entry.world = impl_.get();
  rec->entry.body = rec.get();
  rec->body->setUserPointer(&rec->entry);
  detail::BodyRec* b = rec.get();
  rb.set_physics_rec(b);
  impl_->body_order.push_back(rec.get());
  impl_->mark_dirty(*rec);
  impl_->bodies[rec->serial] = std::move(rec);
  // Colliders in this body's subtree now belong to it.
  for (Collider* c : rb.game_object().get_components_in_children<Collider>(true)) {
    if (detail::ColliderRec* cr = c->physics_rec()) {
      cr->attach_dirty = true;
      impl_->mark_dirty(*cr);
    }
  }
  b->body->setLinearVelocity(detail::to_bt(v));
  b->body->setAngularVelocity(detail::to_bt(w));
}

void PhysicsWorld::remove_body(Rigidbody& rb) {
  if (detail::BodyRec* r = rb.physics_rec()) impl_->remove_body(*r);
}

}  // namespace platform
