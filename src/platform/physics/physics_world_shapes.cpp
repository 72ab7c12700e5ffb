// Colliders' Bullet shapes and the compound shape, mass and flags of each body.
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace platform::detail {

namespace {

constexpr float kMinInertiaPerKg = 0.01f;

// Volume of the shape's bounding box, not of the shape: a sphere of radius 1 counts as 8. It
// serves as a weight for the centre of mass, and the floor keeps a flat shape from weighing
// nothing.
float approx_volume(const btCollisionShape& s) {
  btVector3 mn, mx;
  s.getAabb(btTransform::getIdentity(), mn, mx);
  btVector3 d = mx - mn;
  return std::max(d.x() * d.y() * d.z(), 1e-6f);
}

}  // namespace

// Climbs from the child to just below the root. Each offset is multiplied by its parent's world
// scale, so the result is in world units though it carries no scale: a child at x = 1 under a root
// scaled by 2 lands at x = 2. The root's own position and rotation are left out.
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

btTransform WorldImpl::object_pose(const Transform& t) const { return pose_to_bt(t.position(), t.rotation()); }

// The search starts at the collider's own object, and the nearest body wins. A Rigidbody without a
// record is passed over in favour of one further up.
BodyRec* WorldImpl::find_body_for(const Collider& c) const {
  for (const GameObject* o = &c.game_object(); o; o = o->parent()) {
    if (Rigidbody* rb = o->get_component<Rigidbody>(); rb && rb->physics_rec()) return rb->physics_rec();
  }
  return nullptr;
}

// Leaves a collider without a body out of the world: the caller must follow with add_own_object,
// as attach and sync_static do. For a collider on a body, the rebuild at the end places whatever
// object it needs.
void WorldImpl::build_shapes(ColliderRec& c) {
  // Trigger pairs remembered from the last step compare this count, so raising it makes them be
  // tested afresh.
  ++c.epoch;
  remove_own_object(c);
  std::vector<ColliderShape> desc;
  c.collider->describe(desc);
  Vec3 s = c.collider->transform().lossy_scale();
  c.scale = s;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<btTransform> local;
  auto mesh = std::unique_ptr<btTriangleMesh>();
  c.convex = true;
  // A mirrored object has a negative scale, but shape sizes must be positive. Centres and mesh
  // vertices use the signed scale instead, so they do mirror.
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
        // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 under scale
        // (1, 2, 3) becomes 1.5.
        shape = std::make_unique<btSphereShape>(std::max(d.radius * std::max({as.x, as.y, as.z}), 0.001f));
        break;
      case ColliderShape::Kind::Capsule: {
        int axis = std::clamp(d.axis, 0, 2);
        float along = axis == 0 ? as.x : axis == 1 ? as.y : as.z;
        float across = axis == 0 ? std::max(as.y, as.z) : axis == 1 ? std::max(as.x, as.z) : std::max(as.x, as.y);
        float r = std::max(d.radius * across, 0.001f);
        // The described height includes both round ends, while Bullet wants the straight part
        // alone: height 2 and radius 0.5 leave 1. A height below the diameter leaves 0, which is a
        // plain sphere.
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
          // A triangle that names a missing vertex is dropped alone, and the rest of the mesh is
          // kept.
          if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
          mesh->addTriangle(to_bt(scale(v[idx[i]], s)), to_bt(scale(v[idx[i + 1]], s)), to_bt(scale(v[idx[i + 2]], s)));
        }
        if (mesh->getNumTriangles() == 0) {
          mesh.reset();
          break;
        }
        // The shape refers to the triangles without owning them, so the collider's record keeps
        // the mesh for as long as the shape.
        shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        c.convex = false;
        break;
      }
    }
    // Skipping here keeps shapes and shape_local the same length, so one index serves both.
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
  // A single shape is given to the collision object directly, and collider_world then has to add
  // that shape's local pose itself.
  if (c.shapes.size() > 1) {
    c.own_compound = std::make_unique<btCompoundShape>(true, static_cast<int>(c.shapes.size()));
    c.own_compound->setUserPointer(&c);
    for (std::size_t i = 0; i < c.shapes.size(); ++i)
      c.own_compound->addChildShape(c.shape_local[i], c.shapes[i].get());
  }
  // Simple colliders can be tested by the trigger code, which copies their shapes into an array of
  // kMaxSimpleLeaves entries. The size limit here is what keeps that copy in bounds.
  c.simple = !c.shapes.empty() && c.shapes.size() <= static_cast<std::size_t>(kMaxSimpleLeaves) &&
             std::all_of(c.shapes.begin(), c.shapes.end(), [](const auto& shape) {
               return shape->getShapeType() == BOX_SHAPE_PROXYTYPE || shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
             });
  // The object would otherwise point at a shape that is freed on return. add_own_object gives it
  // the new one.
  if (c.object) c.object->setCollisionShape(nullptr);
  if (c.body) rebuild_body(*c.body);
  c.shape_dirty = false;
}

btTransform WorldImpl::collider_world(const ColliderRec& c) const {
  btTransform base = c.body ? c.body->body->getWorldTransform() * c.rel : object_pose(c.collider->transform());
  if (c.shapes.size() == 1) return base * c.shape_local[0];
  return base;
}

// Static objects are put to sleep when added, so their bounds are refreshed at once. Those on a
// body stay awake and can wait for the step.
void WorldImpl::place_own_object(ColliderRec& c, bool step_follows) {
  if (!c.object) return;
  c.object->setWorldTransform(collider_world(c));
  c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
  // The step about to run refreshes the bounds of the active objects placed for it.
  if (c.in_world && step_follows && c.object->isActive())
    c.bounds_due = true;
  else if (c.in_world)
    world.updateSingleAabb(c.object.get());
}

void WorldImpl::remove_own_object(ColliderRec& c) {
  if (c.object && c.in_world) world.removeCollisionObject(c.object.get());
  c.in_world = false;
}

// Must run after every add, because the broadphase handle is created by adding. The near callback
// recognises triggers by this bit alone.
void mark_trigger_proxy(btCollisionObject& o) {
  const auto* e = static_cast<const Entry*>(o.getUserPointer());
  if (e && e->single && e->single->trigger && o.getBroadphaseHandle())
    o.getBroadphaseHandle()->m_collisionFilterGroup |= kTriggerProxyGroup;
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
  // On a body the object is moved along from outside, so it is kinematic and kept awake. Without
  // one it is static and asleep.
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
  mark_trigger_proxy(*c.object);
  c.in_world = true;
}

// Leaving and entering again gives the object a new proxy, so its old pairs are dropped and
// filtering starts over with its current layer.
void WorldImpl::readd(btCollisionObject* o) {
  if (auto* rb = btRigidBody::upcast(o)) {
    world.removeRigidBody(rb);
    world.addRigidBody(rb);
  } else {
    world.removeCollisionObject(o);
    world.addCollisionObject(o);
    mark_trigger_proxy(*o);
  }
}

void WorldImpl::update_watch(ColliderRec& c) {
  // Colliders on a body are checked by sync_poses at each step, so only those without one need
  // their transform watched.
  const bool want = c.body == nullptr && c.collider && c.collider->physics_rec() == &c;
  if (want == c.watching) return;
  c.watching = want;
  if (want)
    c.collider->transform().watch();
  else
    c.collider->transform().unwatch();
}

void WorldImpl::detach_from_body(ColliderRec& c) {
  if (!c.body) return;
  BodyRec* b = c.body;
  // The collider leaves the list before the rebuild, so that its shapes are no longer put into the
  // compound.
  b->colliders.erase(std::remove(b->colliders.begin(), b->colliders.end(), &c), b->colliders.end());
  c.body = nullptr;
  ++attachments;
  rebuild_body(*b);
}

void WorldImpl::attach(ColliderRec& c) {
  BodyRec* want = find_body_for(*c.collider);
  if (want != c.body) {
    // Taken out first, since its flags and pose were derived from the old body.
    remove_own_object(c);
    detach_from_body(c);
    c.body = want;
    ++attachments;
    if (want) want->colliders.push_back(&c);
  }
  c.attach_dirty = false;
  ++c.epoch;
  // A static collider hears of its layer only through its watched transform from now on.
  c.layer = c.collider->layer();
  update_watch(c);
  if (c.shape_dirty) build_shapes(c);
  if (c.body) {
    rebuild_body(*c.body);
  } else {
    c.version = c.collider->transform().version();
    add_own_object(c);
  }
}

// Refills the compound from the attached colliders, then sets mass, pose and world membership from
// the Rigidbody. The centre of mass comes first, because every child pose is measured from it.
void WorldImpl::rebuild_body(BodyRec& b) {
  ++b.epoch;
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
        // With volumes 1 at x = 0 and 3 at x = 4, the centre comes to (0 + 12) / 4 = 3.
        sum += (rel_obj * c->shape_local[i]).getOrigin() * v;
        total += v;
      }
    }
    b.com = total > 0 ? sum / total : btVector3(0, 0, 0);
  }
  // Bullet takes the origin of a body's frame as its centre of mass, so everything shifts the
  // other way: with the centre at y = 1, a collider at the object's origin sits at y = -1.
  btTransform to_com = btTransform(btQuaternion::getIdentity(), b.com).inverse();
  for (ColliderRec* c : b.colliders) {
    c->rel = to_com * relative_pose(c->collider->transform(), root);
    c->version = c->collider->transform().version();
    if (!c->trigger && c->convex) {
      for (std::size_t i = 0; i < c->shapes.size(); ++i) {
        cs.addChildShape(c->rel * c->shape_local[i], c->shapes[i].get());
        // One entry per compound child, in the same order: the trigger code finds a child's
        // collider by its index.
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
  // Adding children only grows the compound's bounds, so they are measured again to forget the
  // shapes removed above.
  cs.recalculateLocalAabb();
  b.simple = cs.getNumChildShapes() <= kMaxSimpleLeaves;
  for (int i = 0; i < cs.getNumChildShapes() && b.simple; ++i) {
    const int type = cs.getChildShape(i)->getShapeType();
    b.simple = type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE;
  }

  btRigidBody& body = *b.body;
  bool kinematic = rb.is_kinematic();
  btVector3 inertia(0, 0, 0);
  // Bullet reads mass 0 as immovable, so a dynamic body keeps at least a tiny mass.
  float mass = kinematic ? 0.0f : std::max(rb.mass(), 1e-4f);
  if (!kinematic) {
    cs.calculateLocalInertia(mass, inertia);
    float floor = mass * kMinInertiaPerKg;
    inertia.setMax(btVector3(floor, floor, floor));
  }
  body.setMassProps(mass, inertia);
  body.updateInertiaTensor();
  // Comes after setMassProps, which marks a body of zero mass as static; a kinematic one must not
  // keep that flag.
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
  // Drag 1 gives 1 - (1 / 1.02)^50, about 0.63 of the speed lost per second.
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

  // Bullet settles filtering and gravity when a body is added, so a change in these needs a new
  // add. Otherwise refreshing the bounds is enough.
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
    // Set before adding, because addRigidBody gives the world's gravity to a body without this
    // flag.
    if (rb.use_gravity()) {
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    world.addRigidBody(&body);
    if (!rb.use_gravity()) body.setGravity(btVector3(0, 0, 0));
    b.in_world = true;
    // Erased before it may be pushed again, so a body is listed at most once.
    std::erase(dynamic_bodies, &b);
    if (kinematic) {
      // Out of the island pass, as Bullet's own pass would mark it.
      body.setIslandTag(-1);
      body.setCompanionId(-2);
    } else {
      dynamic_bodies.push_back(&b);
    }
  } else {
    world.updateSingleAabb(&body);
  }
  // Runs once the body has its new pose, from which these objects' poses are computed.
  for (ColliderRec* c : b.colliders) {
    if (!c->trigger && !c->convex && !kinematic) {
      // A triangle mesh cannot move as part of a dynamic body: it is left out.
      if (!c->told_unsupported)
        log("Physics: a mesh collider on a dynamic body is ignored: " + c->collider->game_object().name());
      c->told_unsupported = true;
      remove_own_object(*c);
    } else if (c->trigger || !c->convex) {
      // An object added under another owner has a stale entry and perhaps the wrong flags, so it
      // is added anew instead of just moved.
      if (!c->in_world || c->entry.body != &b)
        add_own_object(*c);
      else
        place_own_object(*c);
    } else {
      // Its shapes are already in the compound, and an object of its own would collide a second
      // time.
      remove_own_object(*c);
    }
  }
}

}  // namespace platform::detail
