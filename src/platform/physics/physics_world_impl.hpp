#pragma once
// Private to the physics area: the Bullet side of PhysicsWorld. Nothing outside
// src/platform/physics includes this header.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace platform::detail {

struct WorldImpl;
struct BodyRec;

// Trigger pairs of objects made of at most this many boxes and balls are decided exactly in our
// own code (see trigger_aware_near_callback).
inline constexpr int kMaxSimpleLeaves = 16;

// Marks the broadphase entry of a trigger's object, so that the near-phase tells trigger pairs
// from solid ones, and finds the pairs whose bounds have come apart, from the two entries alone,
// without a visit to the objects and records behind them. Bullet's filter groups are free for
// it: pairs are decided by OverlapFilter, queries by their own callbacks.
inline constexpr int kTriggerProxyGroup = 1 << 30;

inline btVector3 to_bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 from_bt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat from_bt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform pose_to_bt(Vec3 p, Quat r) { return btTransform(to_bt(r.normalized()), to_bt(p)); }

// What a Bullet collision object's user pointer leads to.
struct Entry {
  WorldImpl* world = nullptr;
  BodyRec* body = nullptr;               // the body this object is, or follows
  struct ColliderRec* single = nullptr;  // the one collider of an object that is not a body
};

struct ColliderRec {
  // First and side by side: what the pair tests of every step read.
  Entry entry;
  BodyRec* body = nullptr;  // attached body, or null when static
  std::uint64_t serial = 0;
  int layer = 0;
  bool trigger = false;
  bool convex = true;   // false for triangle meshes
  bool simple = false;  // made of at most kMaxSimpleLeaves boxes and balls
  // Counts the changes to its shapes, layer and body (see HeldPair).
  std::uint32_t epoch = 0;
  Collider* collider = nullptr;
  const GameObject* game_object = nullptr;  // the collider's
  Ref<Collider> ref;
  bool shape_dirty = true;
  bool attach_dirty = true;
  Vec3 scale = Vec3::one();
  std::uint64_t version = ~std::uint64_t{0};
  // Leaf shapes with their pose in the collider object's frame (scale applied).
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<btTransform> shape_local;
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCompoundShape> own_compound;
  // Own collision object: static colliders, triggers and meshes (also when attached).
  std::unique_ptr<btCollisionObject> object;
  btTransform rel = btTransform::getIdentity();  // collider object pose in the body's frame
  // The local pose `rel` was last found for, while the collider sits on a child of the body's
  // object: the same again leaves `rel` as it is.
  bool local_known = false;
  Vec3 local_position, local_scale, parent_scale;
  Quat local_rotation;
  bool in_world = false;
  // Placed since the step last refreshed its bounds (an object riding on a body).
  bool bounds_due = true;
  bool told_unsupported = false;
  bool watching = false;  // a static collider: its transform tells the world of its changes
  // The hooks of the components that hear this collider's events, as of a tree version and body.
  std::uint8_t heard = 0;
  std::uint8_t heard_own = 0, heard_from_body = 0;  // of its own object's and its body's object's
  std::uint64_t heard_version = ~std::uint64_t{0};
  const BodyRec* heard_body = nullptr;
};

struct BodyRec {
  // First and side by side: what the pair tests of every step read.
  Entry entry;
  std::vector<ColliderRec*> child_owner;  // compound child index -> collider
  LayerMask layer_bits = 0;
  bool simple = false;  // its compound holds at most kMaxSimpleLeaves boxes and balls
  bool kinematic_in_world = false;
  bool in_world = false;
  // Counts the rebuilds of its compound: who owns its parts, and their layers (see HeldPair).
  std::uint32_t epoch = 0;
  Rigidbody* rb = nullptr;
  const GameObject* game_object = nullptr;  // the body's
  Ref<Rigidbody> ref;
  std::uint64_t serial = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRec*> colliders;  // all attached
  btVector3 com = btVector3(0, 0, 0);   // centre of mass in the object frame
  std::uint64_t version = ~std::uint64_t{0};
  bool dirty = true;
  bool gravity_in_world = true;
  bool has_move = false;
  // Posed since the step last refreshed its bounds: a kinematic body that stood still keeps them.
  bool bounds_due = true;
  btTransform move_target = btTransform::getIdentity();  // object pose
  btVector3 pre_linear = btVector3(0, 0, 0);
  btVector3 pre_angular = btVector3(0, 0, 0);
  // A kinematic body posed without a turn (a car along a straight) keeps its basis from step to
  // step, and the spin Bullet works out between two equal bases with it: kept for that basis and
  // step length.
  btMatrix3x3 unturned_basis;
  btVector3 unturned_spin = btVector3(0, 0, 0);
  btScalar unturned_step = 0;

  // Pose of the object from the body (centre-of-mass) pose and back.
  btTransform body_from_object(const btTransform& obj) const {
    return obj * btTransform(btQuaternion::getIdentity(), com);
  }
  btTransform object_from_body(const btTransform& b) const {
    return b * btTransform(btQuaternion::getIdentity(), -com);
  }
};

struct PairKey {
  std::uint64_t a, b;
  bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

struct TriggerState {
  Ref<Collider> a, b;
  bool told_enter = false;
};
using TriggerPair = std::pair<PairKey, TriggerState>;
using TriggerPairs = std::vector<TriggerPair>;  // sorted by key

// A trigger overlap of a step, before it is matched with the last step's.
struct Overlap {
  PairKey key;
  ColliderRec* a;
  ColliderRec* b;
};

// A broadphase pair of a ball trigger and a body it held whole at the last step, with what that
// told: while the body is held and neither side changed its make-up since, the step tells the
// same again without a look at the body's parts (the activity zone holds every car awake whole).
// The pair finds its record through its m_internalInfo1, which is nothing to Bullet's hashed
// pair cache; the proxies' unique ids tell it is the same pair.
struct HeldPair {
  int uid0 = 0, uid1 = 0;  // of the pair's proxies
  std::uint32_t self_epoch = 0, body_epoch = 0;
  ColliderRec* self = nullptr;  // the trigger
  const BodyRec* body = nullptr;
  bool told = false;  // the body's one collider overlaps the trigger, as `overlap`
  Overlap overlap{};
};

// A trigger pair decided by its boxes and balls at the last step, with what that told: while
// neither side moved nor changed its make-up, the step tells the same again without a test (the
// cars queued at a light, each stop area over the car ahead). Found as HeldPair is.
struct StillPair {
  static constexpr int kMaxTold = 2;
  int uid0 = 0, uid1 = 0;
  std::uint32_t self_epoch = 0, other_epoch = 0;
  ColliderRec* self = nullptr;
  const std::uint32_t* other_epoch_at = nullptr;  // in the other side's record
  btTransform pose0, pose1;                       // of the pair's objects
  int told = 0;
  Overlap overlap[kMaxTold];
};

// A key with its place in the step's overlaps as found.
struct KeyAt {
  PairKey key;
  std::uint32_t at;
};

// The lists one step's events are sorted into, kept between steps so that a step allocates none.
struct EventScratch {
  std::vector<Overlap> found, overlapping;
  // The keys of the last step's overlaps as found, and the order that sorts them, without alikes.
  std::vector<PairKey> last_found;
  std::vector<std::uint32_t> sorted_order;
  std::vector<KeyAt> keyed;           // the keys being sorted, with where they were found
  std::vector<std::uint64_t> packed;  // the same, each key and place packed in one number
  std::vector<PairKey> enters, stays, quiet;
  std::vector<TriggerState> exit_states;
  TriggerPairs pairs;
  // The last step's split of the pairs into `stays` and the rest held while the same overlaps
  // come again, nothing removed a pair (pairs are added only by the step, so a removal shows in
  // their count) and the object tree is as it was split by: the step then tells those stays again.
  bool settled = false;
  std::size_t settled_count = 0;
  std::uint64_t settled_tree = 0;
  std::uint64_t settled_attachments = 0;
};

class OverlapFilter : public btOverlapFilterCallback {
 public:
  explicit OverlapFilter(WorldImpl& w) : world_(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

 private:
  WorldImpl& world_;
};

// Bullet's island pass over the dynamic bodies alone. Only they take part in islands (static and
// kinematic objects never merge them nor sleep by them), yet Bullet's own pass visits every
// collision object twice a step: a city of still colliders and sleeping cars would pay for it.
class MoverIslands : public btSimulationIslandManager {
 public:
  explicit MoverIslands(WorldImpl& w) : impl_(w) {}
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
  void storeIslandActivationState(btCollisionWorld* world) override;

 private:
  WorldImpl& impl_;
  // This step's island members, in the world's order as Bullet's pass would number them.
  btAlignedObjectArray<btCollisionObject*> members_;
};

// Bullet's world, with the two walks of every step that would visit every collision object
// (a city of still colliders and sleeping cars) going over the bodies and what rides on them.
class StepWorld : public btDiscreteDynamicsWorld {
 public:
  StepWorld(WorldImpl& w, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c)
      : btDiscreteDynamicsWorld(d, b, s, c), impl_(w) {
    // Bullet allocates and frees its island manager itself; ours takes its place in kind.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(MoverIslands), 16)) MoverIslands(w);
  }
  // Static objects never move and never wake: only the bodies and their own objects can be active,
  // and of those only what moved has new bounds (a kinematic body moves only when posed: cars
  // waiting at a light keep theirs).
  void updateAabbs() override;
  void saveKinematicState(btScalar timeStep) override;

 private:
  WorldImpl& impl_;
};

// Bullet keeps ready-made room for this many contact manifolds and pair algorithms, touched up
// front, and allocates past it as needed. Its defaults (4,096 of each, 4 MB) are far above a
// drive's: the cars ride on ray-cast wheels, so a drive has a few manifolds and a few hundred pairs.
inline btDefaultCollisionConstructionInfo collision_pools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

struct WorldImpl {
  explicit WorldImpl(PhysicsWorld& owner);
  ~WorldImpl();

  PhysicsWorld& owner;
  OverlapFilter filter{*this};  // outlives the broadphase that calls it
  btDefaultCollisionConfiguration config{collision_pools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  StepWorld world{*this, &dispatcher, &broadphase, &solver, &config};

  std::array<LayerMask, kLayerCount> collides{};
  bool repair_all_pairs = false;
  bool any_dirty = true;  // some collider or body waits for flush()
  // The serials of the records that may wait, so that flush() looks at those alone and not at
  // every collider of the city.
  std::vector<std::uint64_t> dirty_bodies, dirty_colliders;
  bool adopted = false;
  std::uint64_t next_serial = 1;
  std::uint64_t steps = 0;
  // The size of the still objects' tree when last built whole, or what was left of it once
  // half of it had gone.
  int still_leaves_built = 0;

  std::map<std::uint64_t, std::unique_ptr<ColliderRec>> colliders;  // by serial
  std::map<std::uint64_t, std::unique_ptr<BodyRec>> bodies;         // by serial
  // The same records in serial order, for the walks of every step.
  std::vector<ColliderRec*> collider_order;
  std::vector<BodyRec*> body_order;
  // The bodies in the world that are neither kinematic nor static: the island pass's members.
  std::vector<BodyRec*> dynamic_bodies;
  TriggerPairs triggers;
  EventScratch scratch;
  // Counts the colliders joining or leaving a body: who hears a collider's events goes with it.
  std::uint64_t attachments = 0;
  std::map<PairKey, bool> touching;  // solid pairs in contact
  // Trigger overlaps of this step decided without Bullet's contacts.
  std::vector<Overlap> trigger_hits;
  // The held pairs of the last step, and of this one (see HeldPair).
  std::vector<HeldPair> held_last, held_now;
  std::vector<StillPair> still_last, still_now;

  bool layers_collide(int a, int b) const {
    return (collides[static_cast<std::size_t>(a & 31)] & layer_bit(b & 31)) != 0;
  }
  bool layers_collide_mask(LayerMask a, LayerMask b) const;

  void mark_dirty(BodyRec& b) {
    dirty_bodies.push_back(b.serial);
    any_dirty = true;
  }
  void mark_dirty(ColliderRec& c) {
    dirty_colliders.push_back(c.serial);
    any_dirty = true;
  }
  void adopt_existing();
  void flush();
  void sync_poses();
  void sync_static(ColliderRec& c);
  void write_back();
  void gather_and_deliver();
  // Matches this step's overlaps, in key order by `order` of scratch.found, with the last step's
  // pairs: into the enters, stays, quiet pairs and exits to tell, and the pairs held now.
  void split_trigger_pairs(const std::vector<std::uint32_t>& order);
  // Builds the broadphase's tree of still objects whole once it has grown by many.
  void settle_still_tree();

  void build_shapes(ColliderRec& c);
  BodyRec* find_body_for(const Collider& c) const;
  void attach(ColliderRec& c);
  // `step_follows`: called just before a step, which refreshes the bounds of active objects.
  void place_own_object(ColliderRec& c, bool step_follows = false);
  void add_own_object(ColliderRec& c);
  void remove_own_object(ColliderRec& c);
  void rebuild_body(BodyRec& b);
  void add_body_to_world(BodyRec& b);
  void remove_body_from_world(BodyRec& b);
  void readd(btCollisionObject* o);
  void detach_from_body(ColliderRec& c);
  btTransform collider_world(const ColliderRec& c) const;
  btTransform object_pose(const Transform& t) const;
  ColliderRec* resolve(const btCollisionObject* o, int child) const;
  // Watches the transform of a collider that is static, and stops watching it otherwise.
  void update_watch(ColliderRec& c);
  void send_exits_of(ColliderRec& c);
  void remove_collider(ColliderRec& c, bool tell_exits);
  void remove_body(BodyRec& b);
};

// The pose of `child` in the rigid frame of its ancestor `root`, from local values only, so
// that it stays exact far from the origin.
btTransform relative_pose(const Transform& child, const Transform& root);

// Marks `o`'s broadphase entry when it is a trigger's (see kTriggerProxyGroup).
void mark_trigger_proxy(btCollisionObject& o);

// Bullet's near-phase for one pair, which decides the trigger pairs of boxes and spheres itself
// (into WorldImpl::trigger_hits) and leaves every other pair to Bullet.
void trigger_aware_near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                 const btDispatcherInfo& info);

// Delivers a trigger hook to the components that hear events of `self` (see PhysicsWorld).
enum class TriggerHook { Enter, Stay, Exit };
void tell_trigger(Collider& self, Collider& other, TriggerHook hook);
// The hooks the components that hear `c`'s events have between them.
std::uint8_t heard_hooks(ColliderRec& c);

}  // namespace platform::detail
