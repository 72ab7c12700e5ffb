#include "platform/physics/physics_world.hpp"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace platform {
namespace detail {

namespace {

constexpr float kTouchStart = 0.005f;  // a solid pair starts touching within this gap
constexpr float kMinInertiaPerKg = 0.01f;

// Layer filter for the children of compound shapes (a body whose colliders sit on different
// layers). Shapes carry their collider record; a shape without one always collides.
bool child_pair_filter(const btCollisionShape* s0, const btCollisionShape* s1) {
  const auto* a = static_cast<const ColliderRec*>(s0->getUserPointer());
  const auto* b = static_cast<const ColliderRec*>(s1->getUserPointer());
  if (!a || !b || !a->entry.world) return true;
  return a->entry.world->layers_collide(a->layer, b->layer);
}

// The pose of `child` in the rigid frame of its ancestor `root`, from local values only, so
// that it stays exact far from the origin.
btTransform relative_pose(const Transform& child, const Transform& root) {
  Vec3 p;
  Quat r;
  for (const Transform* t = &child; t && t != &root; t = t->parent()) {
    Vec3 parent_scale = t->parent() ? t->parent()->lossy_scale() : Vec3::one();
    p = scale(parent_scale, t->local_position()) + t->local_rotation() * p;
    r = t->local_rotation() * r;
  }
  return pose_to_bt(p, r);
}

bool nearly_same(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
  btQuaternion qa = a.getRotation();
  btQuaternion qb = b.getRotation();
  return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) < 1e-7f;
}

float approx_volume(const btCollisionShape& s) {
  btVector3 mn, mx;
  s.getAabb(btTransform::getIdentity(), mn, mx);
  btVector3 d = mx - mn;
  return std::max(d.x() * d.y() * d.z(), 1e-6f);
}

// Components that hear events of `self`: its object's and its body's object's.
std::vector<Ref<Component>> listeners(Collider& self) {
  std::vector<Ref<Component>> out;
  std::vector<GameObject*> objects{&self.game_object()};
  if (Rigidbody* rb = self.attached_rigidbody(); rb && &rb->game_object() != &self.game_object()) {
    objects.push_back(&rb->game_object());
  }
  for (GameObject* o : objects) {
    if (!o->active_in_hierarchy() || o->destroy_pending()) continue;
    for (const auto& c : o->components()) out.emplace_back(c.get());
  }
  return out;
}

template <class F>
void tell(Collider& self, F&& f) {
  for (Ref<Component>& r : listeners(self)) {
    Component* c = r.get();
    if (c && c->created() && !c->destroy_pending() && c->game_object().active_in_hierarchy()) f(*c);
  }
}

bool registered(const Ref<Collider>& r, std::uint64_t serial) {
  Collider* c = r.get();
  return c && c->physics_rec() && c->physics_rec()->serial == serial;
}

}  // namespace

void tell_trigger(Collider& self, Collider& other, TriggerHook hook) {
  Ref<Collider> other_ref(&other);
  tell(self, [&](Component& c) {
    Collider* o = other_ref.get();
    if (!o) return;
    switch (hook) {
      case TriggerHook::Enter:
        c.on_trigger_enter(*o);
        break;
      case TriggerHook::Stay:
        c.on_trigger_stay(*o);
        break;
      case TriggerHook::Exit:
        c.on_trigger_exit(*o);
        break;
    }
  });
}

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  const auto* e0 = static_cast<const Entry*>(o0->getUserPointer());
  const auto* e1 = static_cast<const Entry*>(o1->getUserPointer());
  if (!e0 || !e1) return false;
  if (e0->body && e0->body == e1->body) return false;
  bool trig0 = e0->single && e0->single->trigger;
  bool trig1 = e1->single && e1->single->trigger;
  if (trig0 || trig1) {
    // A trigger hears bodies, and bodies hear triggers; two static things never meet.
    if (!e0->body && !e1->body) return false;
  } else {
    bool dyn0 = e0->body && !e0->single && !e0->body->kinematic_in_world;
    bool dyn1 = e1->body && !e1->body->kinematic_in_world && !e1->single;
    if (!dyn0 && !dyn1) return false;
  }
  LayerMask l0 = e0->single ? layer_bit(e0->single->layer) : e0->body->layer_bits;
  LayerMask l1 = e1->single ? layer_bit(e1->single->layer) : e1->body->layer_bits;
  if (!l0 || !l1) return false;
  return world_.layers_collide_mask(l0, l1);
}

WorldImpl::WorldImpl(PhysicsWorld& o) : owner(o) {
  collides.fill(kAllLayers);
  world.setGravity(btVector3(0, -9.81f, 0));
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Static objects keep their bounds; moved ones are refreshed one by one.
  world.setForceUpdateAllAabbs(false);
  gCompoundChildShapePairCallback = &child_pair_filter;
  gCompoundCompoundChildShapePairCallback = &child_pair_filter;
}

WorldImpl::~WorldImpl() {
  for (auto& [serial, c] : colliders) {
    if (c->object && c->in_world) world.removeCollisionObject(c->object.get());
    if (Collider* col = c->ref.get()) col->set_physics_rec(nullptr);
  }
  for (auto& [serial, b] : bodies) {
    if (b->in_world) world.removeRigidBody(b->body.get());
    if (Rigidbody* rb = b->ref.get()) rb->set_physics_rec(nullptr);
  }
}

bool WorldImpl::layers_collide_mask(LayerMask a, LayerMask b) const {
  for (int i = 0; i < kLayerCount; ++i) {
    if ((a & layer_bit(i)) && (collides[static_cast<std::size_t>(i)] & b)) return true;
  }
  return false;
}

btTransform WorldImpl::object_pose(const Transform& t) const { return pose_to_bt(t.position(), t.rotation()); }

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

BodyRec* WorldImpl::find_body_for(const Collider& c) const {
  for (const GameObject* o = &c.game_object(); o; o = o->parent()) {
    if (Rigidbody* rb = o->get_component<Rigidbody>(); rb && rb->physics_rec()) return rb->physics_rec();
  }
  return nullptr;
}

void WorldImpl::build_shapes(ColliderRec& c) {
  remove_own_object(c);
  std::vector<ColliderShape> desc;
  c.collider->describe(desc);
  Vec3 s = c.collider->transform().lossy_scale();
  c.scale = s;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<btTransform> local;
  auto mesh = std::unique_ptr<btTriangleMesh>();
  c.convex = true;
  Vec3 as{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  for (const ColliderShape& d : desc) {
    std::unique_ptr<btCollisionShape> shape;
    switch (d.kind) {
      case ColliderShape::Kind::Box: {
        btVector3 half(std::max(std::fabs(d.size.x) * as.x * 0.5f, 0.005f),
                       std::max(std::fabs(d.size.y) * as.y * 0.5f, 0.005f),
                       std::max(std::fabs(d.size.z) * as.z * 0.5f, 0.005f));
        auto box = std::make_unique<btBoxShape>(half);
        box->setMargin(std::min(0.04f, 0.2f * half.minAxis() * 2.0f));
        shape = std::move(box);
        break;
      }
      case ColliderShape::Kind::Sphere:
        shape = std::make_unique<btSphereShape>(std::max(d.radius * std::max({as.x, as.y, as.z}), 0.001f));
        break;
      case ColliderShape::Kind::Capsule: {
        int axis = std::clamp(d.axis, 0, 2);
        float along = axis == 0 ? as.x : axis == 1 ? as.y : as.z;
        float across = axis == 0 ? std::max(as.y, as.z) : axis == 1 ? std::max(as.x, as.z) : std::max(as.x, as.y);
        float r = std::max(d.radius * across, 0.001f);
        float cyl = std::max(d.height * along - 2 * r, 0.0f);
        if (axis == 0)
          shape = std::make_unique<btCapsuleShapeX>(r, cyl);
        else if (axis == 1)
          shape = std::make_unique<btCapsuleShape>(r, cyl);
        else
          shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
        break;
      }
      case ColliderShape::Kind::Mesh: {
        if (!d.vertices || !d.indices || d.indices->size() < 3) break;
        mesh = std::make_unique<btTriangleMesh>();
        const auto& v = *d.vertices;
        const auto& idx = *d.indices;
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
          if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
          mesh->addTriangle(to_bt(scale(v[idx[i]], s)), to_bt(scale(v[idx[i + 1]], s)), to_bt(scale(v[idx[i + 2]], s)));
        }
        if (mesh->getNumTriangles() == 0) {
          mesh.reset();
          break;
        }
        shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        c.convex = false;
        break;
      }
    }
    if (!shape) continue;
    shape->setUserPointer(&c);
    local.push_back(pose_to_bt(scale(d.center, s), d.rotation));
    shapes.push_back(std::move(shape));
  }
  // The old shapes may still sit in a body's compound until it is rebuilt: keep them alive
  // in the rebuild below by swapping only after it.
  std::vector<std::unique_ptr<btCollisionShape>> old_shapes = std::move(c.shapes);
  std::unique_ptr<btTriangleMesh> old_mesh = std::move(c.mesh);
  std::unique_ptr<btCompoundShape> old_compound = std::move(c.own_compound);
  c.shapes = std::move(shapes);
  c.shape_local = std::move(local);
  c.mesh = std::move(mesh);
  if (c.shapes.size() > 1) {
    c.own_compound = std::make_unique<btCompoundShape>(true, static_cast<int>(c.shapes.size()));
    c.own_compound->setUserPointer(&c);
    for (std::size_t i = 0; i < c.shapes.size(); ++i)
      c.own_compound->addChildShape(c.shape_local[i], c.shapes[i].get());
  }
  if (c.object) c.object->setCollisionShape(nullptr);
  if (c.body) rebuild_body(*c.body);
  c.shape_dirty = false;
}

btTransform WorldImpl::collider_world(const ColliderRec& c) const {
  btTransform base = c.body ? c.body->body->getWorldTransform() * c.rel : object_pose(c.collider->transform());
  if (c.shapes.size() == 1) return base * c.shape_local[0];
  return base;
}

void WorldImpl::place_own_object(ColliderRec& c) {
  if (!c.object) return;
  c.object->setWorldTransform(collider_world(c));
  c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
  if (c.in_world) world.updateSingleAabb(c.object.get());
}

void WorldImpl::remove_own_object(ColliderRec& c) {
  if (c.object && c.in_world) world.removeCollisionObject(c.object.get());
  c.in_world = false;
}

void WorldImpl::add_own_object(ColliderRec& c) {
  remove_own_object(c);
  if (c.shapes.empty()) return;
  if (!c.object) c.object = std::make_unique<btCollisionObject>();
  c.entry.world = this;
  c.entry.single = &c;
  c.entry.body = c.body;
  c.object->setUserPointer(&c.entry);
  c.object->setCollisionShape(c.shapes.size() == 1 ? c.shapes[0].get() : c.own_compound.get());
  int flags = c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (c.body) {
    c.object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    c.object->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    c.object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    c.object->forceActivationState(ISLAND_SLEEPING);
  }
  c.object->setWorldTransform(collider_world(c));
  c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
  world.addCollisionObject(c.object.get());
  c.in_world = true;
}

void WorldImpl::readd(btCollisionObject* o) {
  if (auto* rb = btRigidBody::upcast(o)) {
    world.removeRigidBody(rb);
    world.addRigidBody(rb);
  } else {
    world.removeCollisionObject(o);
    world.addCollisionObject(o);
  }
}

void WorldImpl::detach_from_body(ColliderRec& c) {
  if (!c.body) return;
  BodyRec* b = c.body;
  b->colliders.erase(std::remove(b->colliders.begin(), b->colliders.end(), &c), b->colliders.end());
  c.body = nullptr;
  rebuild_body(*b);
}

void WorldImpl::attach(ColliderRec& c) {
  BodyRec* want = find_body_for(*c.collider);
  if (want != c.body) {
    remove_own_object(c);
    detach_from_body(c);
    c.body = want;
    if (want) want->colliders.push_back(&c);
  }
  c.attach_dirty = false;
  if (c.shape_dirty) build_shapes(c);
  if (c.body) {
    rebuild_body(*c.body);
  } else {
    c.version = c.collider->transform().version();
    add_own_object(c);
  }
}

void WorldImpl::rebuild_body(BodyRec& b) {
  btCompoundShape& cs = *b.compound;
  while (cs.getNumChildShapes() > 0) cs.removeChildShapeByIndex(cs.getNumChildShapes() - 1);
  b.child_owner.clear();
  LayerMask old_bits = b.layer_bits;
  b.layer_bits = 0;
  Rigidbody& rb = *b.rb;
  const Transform& root = rb.transform();

  // Centre of mass: set by hand, or the volume-weighted centre of the solid shapes.
  if (rb.has_explicit_center_of_mass()) {
    b.com = to_bt(rb.center_of_mass());
  } else {
    btVector3 sum(0, 0, 0);
    float total = 0;
    for (ColliderRec* c : b.colliders) {
      if (c->trigger || !c->convex) continue;
      btTransform rel_obj = relative_pose(c->collider->transform(), root);
      for (std::size_t i = 0; i < c->shapes.size(); ++i) {
        float v = approx_volume(*c->shapes[i]);
        sum += (rel_obj * c->shape_local[i]).getOrigin() * v;
        total += v;
      }
    }
    b.com = total > 0 ? sum / total : btVector3(0, 0, 0);
  }
  btTransform to_com = btTransform(btQuaternion::getIdentity(), b.com).inverse();
  for (ColliderRec* c : b.colliders) {
    c->rel = to_com * relative_pose(c->collider->transform(), root);
    c->version = c->collider->transform().version();
    if (!c->trigger && c->convex) {
      for (std::size_t i = 0; i < c->shapes.size(); ++i) {
        cs.addChildShape(c->rel * c->shape_local[i], c->shapes[i].get());
        b.child_owner.push_back(c);
      }
      if (!c->shapes.empty()) b.layer_bits |= layer_bit(c->layer);
    }
  }
  if (cs.getNumChildShapes() == 0) {
    // A body with no solid collider still needs bounds; its pairs are all filtered out.
    static btSphereShape placeholder(0.01f);
    cs.addChildShape(btTransform::getIdentity(), &placeholder);
    b.child_owner.push_back(nullptr);
  }
  cs.recalculateLocalAabb();

  btRigidBody& body = *b.body;
  bool kinematic = rb.is_kinematic();
  btVector3 inertia(0, 0, 0);
  float mass = kinematic ? 0.0f : std::max(rb.mass(), 1e-4f);
  if (!kinematic) {
    cs.calculateLocalInertia(mass, inertia);
    float floor = mass * kMinInertiaPerKg;
    inertia.setMax(btVector3(floor, floor, floor));
  }
  body.setMassProps(mass, inertia);
  body.updateInertiaTensor();
  int flags =
      body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  std::uint32_t k = rb.constraints();
  body.setLinearFactor(
      btVector3((k & kFreezePositionX) ? 0 : 1, (k & kFreezePositionY) ? 0 : 1, (k & kFreezePositionZ) ? 0 : 1));
  body.setAngularFactor(
      btVector3((k & kFreezeRotationX) ? 0 : 1, (k & kFreezeRotationY) ? 0 : 1, (k & kFreezeRotationZ) ? 0 : 1));
  // Drag as velocity / (1 + dt × drag) per 0.02 s step, in Bullet's per-second damping form.
  auto damping = [](float d) { return d <= 0 ? 0.0f : 1.0f - std::pow(1.0f / (1.0f + 0.02f * d), 50.0f); };
  body.setDamping(damping(rb.drag()), damping(rb.angular_drag()));
  body.setSleepingThresholds(0.1f, 0.1f);
  btVector3 mn, mx;
  cs.getAabb(btTransform::getIdentity(), mn, mx);
  float extent = (mx - mn).minAxis();
  body.setCcdMotionThreshold(std::max(extent * 0.5f, 0.05f));
  body.setCcdSweptSphereRadius(std::max(extent * 0.3f, 0.02f));

  btTransform pose = b.body_from_object(object_pose(root));
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  b.version = root.version();
  b.dirty = false;

  bool need_readd = !b.in_world || kinematic != b.kinematic_in_world || old_bits != b.layer_bits ||
                    rb.use_gravity() != b.gravity_in_world;
  if (need_readd) {
    if (b.in_world) world.removeRigidBody(&body);
    b.kinematic_in_world = kinematic;
    b.gravity_in_world = rb.use_gravity();
    if (kinematic || !rb.sleep_allowed()) {
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      body.forceActivationState(ACTIVE_TAG);
    }
    if (rb.use_gravity()) {
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    world.addRigidBody(&body);
    if (!rb.use_gravity()) body.setGravity(btVector3(0, 0, 0));
    b.in_world = true;
  } else {
    world.updateSingleAabb(&body);
  }
  for (ColliderRec* c : b.colliders) {
    if (!c->trigger && !c->convex && !kinematic) {
      // A triangle mesh cannot move as part of a dynamic body: it is left out.
      if (!c->told_unsupported)
        log("Physics: a mesh collider on a dynamic body is ignored: " + c->collider->game_object().name());
      c->told_unsupported = true;
      remove_own_object(*c);
    } else if (c->trigger || !c->convex) {
      if (!c->in_world || c->entry.body != &b)
        add_own_object(*c);
      else
        place_own_object(*c);
    } else {
      remove_own_object(*c);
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
  for (auto& [s, b] : bodies) {
    if (b->dirty) rebuild_body(*b);
  }
  for (auto& [s, c] : colliders) {
    if (c->attach_dirty || c->shape_dirty) attach(*c);
  }
}

void WorldImpl::sync_poses() {
  for (auto& [s, bp] : bodies) {
    BodyRec& b = *bp;
    Rigidbody& rb = *b.rb;
    const Transform& t = rb.transform();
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
      if (!rb.is_kinematic()) {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
      }
      if (!b.has_move) b.version = t.version();
    }
    bool rebuild = false;
    std::vector<ColliderRec*> attached = b.colliders;
    std::vector<ColliderRec*> moved_out;
    for (ColliderRec* c : attached) {
      const Transform& ct = c->collider->transform();
      if (ct.version() == c->version) continue;
      if (find_body_for(*c->collider) != &b) {
        moved_out.push_back(c);
        continue;
      }
      btTransform rel = btTransform(btQuaternion::getIdentity(), b.com).inverse() * relative_pose(ct, t);
      Vec3 sc = ct.lossy_scale();
      if (!(sc == c->scale)) {
        c->shape_dirty = true;
      } else if (!nearly_same(rel, c->rel)) {
        rebuild = true;
      }
      c->version = ct.version();
    }
    for (ColliderRec* c : moved_out) attach(*c);
    if (rebuild) rebuild_body(b);
    attached = b.colliders;
    for (ColliderRec* c : attached) {
      if (c->shape_dirty) attach(*c);
      if (c->layer != c->collider->layer()) {
        c->layer = c->collider->layer();
        if (c->in_world)
          readd(c->object.get());
        else
          rebuild_body(b);
      }
      if (c->object && c->in_world) place_own_object(*c);
    }
  }
  for (auto& [s, cp] : colliders) {
    ColliderRec& c = *cp;
    if (c.body) continue;
    if (c.layer != c.collider->layer()) {
      c.layer = c.collider->layer();
      if (c.in_world) readd(c.object.get());
    }
    const Transform& ct = c.collider->transform();
    if (ct.version() == c.version) continue;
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
}

void WorldImpl::write_back() {
  for (auto& [s, bp] : bodies) {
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

ColliderRec* WorldImpl::resolve(const btCollisionObject* o, int child) const {
  const auto* e = static_cast<const Entry*>(o->getUserPointer());
  if (!e) return nullptr;
  if (e->single) return e->single;
  if (!e->body) return nullptr;
  const auto& owners = e->body->child_owner;
  if (child >= 0 && static_cast<std::size_t>(child) < owners.size()) return owners[static_cast<std::size_t>(child)];
  for (ColliderRec* c : owners) {
    if (c) return c;
  }
  return nullptr;
}

namespace {

struct SolidContact {
  Ref<Collider> a, b;
  std::uint64_t sa = 0, sb = 0;
  bool started = false;
  float impulse = 0;
  btVector3 normal_sum{0, 0, 0};     // toward a
  std::vector<ContactPoint> points;  // normals toward a
};

btVector3 point_velocity(const BodyRec* b, const btVector3& p) {
  if (!b) return {0, 0, 0};
  btVector3 com = b->body->getWorldTransform().getOrigin();
  return b->pre_linear + b->pre_angular.cross(p - com);
}

Collision make_collision(Collider& self, Collider& other, const SolidContact& sc, bool self_is_a) {
  Collision col;
  col.collider = &other;
  col.this_collider = &self;
  col.rigidbody = other.attached_rigidbody();
  float sign = self_is_a ? 1.0f : -1.0f;
  btVector3 n = sc.normal_sum * sign;
  col.normal = n.length2() > 0 ? from_bt(n.normalized()) : Vec3{};
  col.impulse = col.normal * sc.impulse;
  Vec3 sum;
  for (const ContactPoint& p : sc.points) {
    sum += p.point;
    col.contacts.push_back({p.point, p.normal * sign, p.separation});
  }
  if (!sc.points.empty()) col.point = sum / static_cast<float>(sc.points.size());
  btVector3 pt = to_bt(col.point);
  const BodyRec* sb = self.physics_rec() ? self.physics_rec()->body : nullptr;
  const BodyRec* ob = other.physics_rec() ? other.physics_rec()->body : nullptr;
  col.relative_velocity = from_bt(point_velocity(ob, pt) - point_velocity(sb, pt));
  return col;
}

}  // namespace

void WorldImpl::gather_and_deliver() {
  std::map<PairKey, TriggerState> overlapping;
  std::map<PairKey, SolidContact> contacts;
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int np = m->getNumContacts();
    if (np == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int j = 0; j < np; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderRec* c0 = resolve(o0, pt.m_index0);
      ColliderRec* c1 = resolve(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      bool swap = c0->serial > c1->serial;
      ColliderRec* a = swap ? c1 : c0;
      ColliderRec* b = swap ? c0 : c1;
      PairKey key{a->serial, b->serial};
      float dist = pt.getDistance();
      if (a->trigger || b->trigger) {
        if (dist < 0 && !overlapping.count(key)) overlapping[key] = TriggerState{a->ref, b->ref, false};
        continue;
      }
      SolidContact& sc = contacts[key];
      if (sc.sa == 0) {
        sc.a = a->ref;
        sc.b = b->ref;
        sc.sa = a->serial;
        sc.sb = b->serial;
      }
      if (dist < kTouchStart) sc.started = true;
      // Bullet's normal points from body 1 toward body 0.
      btVector3 toward_a = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
      sc.normal_sum += toward_a * std::max(pt.m_appliedImpulse, 1e-6f);
      sc.impulse += pt.m_appliedImpulse;
      btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
      sc.points.push_back({from_bt(mid), from_bt(toward_a), dist});
    }
  }

  std::vector<PairKey> exits, enters, stays;
  std::vector<TriggerState> exit_states;
  for (auto& [k, st] : triggers) {
    if (!overlapping.count(k) && st.told_enter) exit_states.push_back(st);
  }
  for (auto& [k, st] : overlapping) {
    auto it = triggers.find(k);
    if (it != triggers.end()) {
      st.told_enter = it->second.told_enter;
      if (st.told_enter)
        stays.push_back(k);
      else
        enters.push_back(k);
    } else {
      enters.push_back(k);
    }
  }
  triggers = std::move(overlapping);

  std::vector<SolidContact> began;
  std::map<PairKey, bool> next_touching;
  for (auto& [k, sc] : contacts) {
    bool was = touching.count(k) > 0;
    if (was || sc.started) next_touching[k] = true;
    if (!was && sc.started) began.push_back(std::move(sc));
  }
  touching = std::move(next_touching);

  for (TriggerState& st : exit_states) {
    Collider* a = st.a.get();
    Collider* b = st.b.get();
    if (!a || !b) continue;
    tell_trigger(*a, *b, TriggerHook::Exit);
    if ((a = st.a.get()) && (b = st.b.get())) tell_trigger(*b, *a, TriggerHook::Exit);
  }
  auto run_pairs = [&](const std::vector<PairKey>& keys, TriggerHook hook) {
    for (const PairKey& k : keys) {
      auto it = triggers.find(k);
      if (it == triggers.end()) continue;  // a handler removed one of the colliders
      if (hook == TriggerHook::Stay && !it->second.told_enter) continue;
      it->second.told_enter = true;
      Ref<Collider> ra = it->second.a;
      Ref<Collider> rb = it->second.b;
      if (!registered(ra, k.a) || !registered(rb, k.b)) continue;
      tell_trigger(*ra, *rb, hook);
      if (registered(ra, k.a) && registered(rb, k.b)) tell_trigger(*rb, *ra, hook);
    }
  };
  run_pairs(enters, TriggerHook::Enter);
  run_pairs(stays, TriggerHook::Stay);

  for (SolidContact& sc : began) {
    if (!registered(sc.a, sc.sa) || !registered(sc.b, sc.sb)) continue;
    Collision for_a = make_collision(*sc.a, *sc.b, sc, true);
    Collision for_b = make_collision(*sc.b, *sc.a, sc, false);
    tell(*sc.a, [&](Component& c) { c.on_collision_enter(for_a); });
    if (registered(sc.a, sc.sa) && registered(sc.b, sc.sb)) {
      tell(*sc.b, [&](Component& c) { c.on_collision_enter(for_b); });
    }
  }
}

void WorldImpl::send_exits_of(ColliderRec& c) {
  std::vector<TriggerState> told;
  for (auto it = triggers.begin(); it != triggers.end();) {
    if (it->first.a == c.serial || it->first.b == c.serial) {
      if (it->second.told_enter) told.push_back(it->second);
      it = triggers.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = touching.begin(); it != touching.end();) {
    if (it->first.a == c.serial || it->first.b == c.serial)
      it = touching.erase(it);
    else
      ++it;
  }
  for (TriggerState& st : told) {
    if (Collider* a = st.a.get(); a) {
      if (Collider* b = st.b.get(); b) tell_trigger(*a, *b, TriggerHook::Exit);
    }
    if (Collider* b = st.b.get(); b) {
      if (Collider* a = st.a.get(); a) tell_trigger(*b, *a, TriggerHook::Exit);
    }
  }
}

void WorldImpl::remove_collider(ColliderRec& c, bool tell_exits) {
  std::uint64_t serial = c.serial;
  remove_own_object(c);
  detach_from_body(c);
  c.collider->set_physics_rec(nullptr);
  // The record stays alive while the exits run (handlers may disable more colliders).
  std::unique_ptr<ColliderRec> owned = std::move(colliders[serial]);
  colliders.erase(serial);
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
    c->attach_dirty = true;
  }
  any_dirty = true;
  b.colliders.clear();
  b.rb->set_physics_rec(nullptr);
  bodies.erase(serial);
}

}  // namespace detail

// --- PhysicsWorld ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<detail::WorldImpl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::current() {
  Engine* e = Engine::current_or_null();
  return e ? e->subsystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::physics_step(float dt) {
  detail::WorldImpl& w = *impl_;
  w.flush();
  w.sync_poses();
  for (auto& [s, b] : w.bodies) {
    b->pre_linear = b->body->getLinearVelocity();
    b->pre_angular = b->body->getAngularVelocity();
  }
  w.world.stepSimulation(dt, 0);
  ++w.steps;
  w.write_back();
  w.gather_and_deliver();
}

Vec3 PhysicsWorld::gravity() const { return detail::from_bt(impl_->world.getGravity()); }

void PhysicsWorld::set_gravity(Vec3 g) {
  impl_->world.setGravity(detail::to_bt(g));
  for (auto& [s, b] : impl_->bodies) {
    if (b->rb->use_gravity() && !b->rb->is_kinematic()) b->body->setGravity(detail::to_bt(g));
  }
}

namespace {

// Bullet's ray test against a convex shape loses precision with the shape's size: on a slab
// hundreds of metres wide it misses the top by centimetres, enough to make wheels hop. Boxes,
// the commonest shape here, are tested again exactly.
bool exact_box_hit(const btCollisionObject& o, int child, const btVector3& from, const btVector3& to,
                   btScalar& fraction, btVector3& normal) {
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
  const btVector3 a = inv(from);
  const btVector3 d = inv(to) - a;
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (btFabs(d[i]) < SIMD_EPSILON) {
      if (a[i] < -half[i] || a[i] > half[i]) return false;
      continue;
    }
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
    if (ignore && e->body == ignore) return false;
    return !e->single || passes(*e->single);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    detail::ColliderRec* c = world.resolve(r.m_collisionObject, child);
    if (!c || !passes(*c)) return m_closestHitFraction;
    btScalar fraction = r.m_hitFraction;
    btVector3 n =
        normal_in_world ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    exact_box_hit(*r.m_collisionObject, child, from, to, fraction, n);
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
  if (dir.length_squared() == 0 || !(max_distance > 0)) return false;
  max_distance = std::min(max_distance, 1e5f);
  impl_->flush();
  btVector3 from = detail::to_bt(origin);
  btVector3 to = detail::to_bt(origin + dir * max_distance);
  RayCallback cb(*impl_, mask, triggers, ignore, from, to);
  impl_->world.rayTest(from, to, cb);
  if (!cb.hit) return false;
  hit.collider = cb.hit->collider;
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

void PhysicsWorld::ignore_layer_collision(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    log("Physics: layer out of range 0-31 in ignore_layer_collision");
    return;
  }
  auto ua = static_cast<std::size_t>(a);
  auto ub = static_cast<std::size_t>(b);
  LayerMask before = impl_->collides[ua];
  if (ignore) {
    impl_->collides[ua] &= ~layer_bit(b);
    impl_->collides[ub] &= ~layer_bit(a);
  } else {
    impl_->collides[ua] |= layer_bit(b);
    impl_->collides[ub] |= layer_bit(a);
  }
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
  rec->ref = Ref<Collider>(&c);
  rec->serial = impl_->next_serial++;
  rec->trigger = c.is_trigger();
  rec->layer = c.layer();
  rec->entry.world = impl_.get();
  rec->entry.single = rec.get();
  c.set_physics_rec(rec.get());
  impl_->colliders[rec->serial] = std::move(rec);
  impl_->any_dirty = true;
}

void PhysicsWorld::remove_collider(Collider& c, bool tell_exits) {
  if (detail::ColliderRec* r = c.physics_rec()) impl_->remove_collider(*r, tell_exits);
}

void PhysicsWorld::collider_changed(Collider& c) {
  if (detail::ColliderRec* r = c.physics_rec()) {
    r->shape_dirty = true;
    impl_->any_dirty = true;
  }
}

void PhysicsWorld::add_body(Rigidbody& rb) {
  if (rb.physics_rec()) return;
  Vec3 v = rb.velocity();
  Vec3 w = rb.angular_velocity();
  auto rec = std::make_unique<detail::BodyRec>();
  rec->rb = &rb;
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
  impl_->bodies[rec->serial] = std::move(rec);
  impl_->any_dirty = true;
  // Colliders in this body's subtree now belong to it.
  for (Collider* c : rb.game_object().get_components_in_children<Collider>(true)) {
    if (detail::ColliderRec* cr = c->physics_rec()) cr->attach_dirty = true;
  }
  b->body->setLinearVelocity(detail::to_bt(v));
  b->body->setAngularVelocity(detail::to_bt(w));
}

void PhysicsWorld::remove_body(Rigidbody& rb) {
  if (detail::BodyRec* r = rb.physics_rec()) impl_->remove_body(*r);
}

}  // namespace platform
