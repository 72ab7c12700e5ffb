// The step's trigger and collision events, gathered from Bullet's contact manifolds after the
// step and told to the components that hear them.
#include <algorithm>
#include <iterator>

#include "platform/core/game_object.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace platform::detail {

namespace {

constexpr float kTouchStart = 0.005f;  // a solid pair starts touching within this gap

// Tells the components of `o`, while it is active, as they stand: components are deleted only
// at the end of the frame, and one added meanwhile first hears the next event.
// Only components whose class has the hook are told.
template <class F>
void tell_object(GameObject& o, std::uint8_t hook, F&& f) {
  if (!o.active_in_hierarchy() || o.destroy_pending()) return;
  const std::size_t n = o.components().size();
  for (std::size_t i = 0; i < n && i < o.components().size(); ++i) {
    Component* c = o.components()[i].get();
    if (c && (c->hooks() & hook) && c->created() && !c->destroy_pending() && c->game_object().active_in_hierarchy())
      f(*c);
  }
}

// The components that hear events of `self`: its object's and its body's object's.
template <class F>
void tell(Collider& self, std::uint8_t hook, F&& f) {
  GameObject& own = self.game_object();
  Rigidbody* rb = self.attached_rigidbody();
  GameObject* body = rb && &rb->game_object() != &own ? &rb->game_object() : nullptr;
  // An object none of whose components has the hook is passed by (a car's own object, for the
  // stays its stop area hears), unless the tree changed while the first was told.
  std::uint8_t own_hooks = Component::kAllHooks;
  std::uint8_t body_hooks = Component::kAllHooks;
  if (ColliderRec* rec = self.physics_rec()) {
    heard_hooks(*rec);
    own_hooks = rec->heard_own;
    body_hooks = rec->heard_from_body;
  }
  const std::uint64_t tree = GameObject::tree_version();
  if (own_hooks & hook) tell_object(own, hook, f);
  if (body && ((body_hooks & hook) || GameObject::tree_version() != tree)) tell_object(*body, hook, f);
}

std::uint8_t hooks_of_object(const GameObject& o) {
  std::uint8_t hooks = 0;
  for (const auto& c : o.components()) hooks |= c->hooks();
  return hooks;
}

constexpr std::uint8_t trigger_bit(TriggerHook hook) {
  return hook == TriggerHook::Enter  ? Component::kTriggerEnterHook
         : hook == TriggerHook::Stay ? Component::kTriggerStayHook
                                     : Component::kTriggerExitHook;
}

// Comparing the serial as well catches a collider that a handler disabled and enabled again: it
// has a record, but not the one the event was gathered for.
bool registered(const Ref<Collider>& r, std::uint64_t serial) {
  Collider* c = r.get();
  return c && c->physics_rec() && c->physics_rec()->serial == serial;
}

}  // namespace

std::uint8_t heard_hooks(ColliderRec& c) {
  // Asked of every pair of every step: while the tree stands, the record alone answers.
  if (c.heard_version != GameObject::tree_version() || c.heard_body != c.body) {
    const GameObject& own = c.collider->game_object();
    c.heard_version = GameObject::tree_version();
    c.heard_body = c.body;
    c.heard_own = hooks_of_object(own);
    c.heard_from_body =
        c.body && &c.body->rb->game_object() != &own ? hooks_of_object(c.body->rb->game_object()) : std::uint8_t{0};
    c.heard = c.heard_own | c.heard_from_body;
  }
  return c.heard;
}

void tell_trigger(Collider& self, Collider& other, TriggerHook hook) {
  Ref<Collider> other_ref(&other);
  tell(self, trigger_bit(hook), [&](Component& c) {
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

// Finds the collider behind one side of a contact. A single object names it directly; for a body
// the child index picks the owner of the compound's child shape, and several children may share
// one owner.
ColliderRec* WorldImpl::resolve(const btCollisionObject* o, int child) const {
  const auto* e = static_cast<const Entry*>(o->getUserPointer());
  if (!e) return nullptr;
  if (e->single) return e->single;
  if (!e->body) return nullptr;
  const auto& owners = e->body->child_owner;
  if (child >= 0 && static_cast<std::size_t>(child) < owners.size()) return owners[static_cast<std::size_t>(child)];
  // An index outside the list, such as Bullet's -1, falls back to the first owner there is.
  for (ColliderRec* c : owners) {
    if (c) return c;
  }
  return nullptr;
}

namespace {

// All contact points of one solid pair, possibly from several manifolds, gathered into one event.
// Side a is the collider with the smaller serial.
struct SolidContact {
  Ref<Collider> a, b;
  std::uint64_t sa = 0, sb = 0;
  bool started = false;
  float impulse = 0;
  btVector3 normal_sum{0, 0, 0};     // toward a
  std::vector<ContactPoint> points;  // normals toward a
};

// Velocity of the body at point `p` from before the step: linear plus spin cross arm. A spin of
// (0, 0, 2) with an arm of (1, 0, 0) adds (0, 2, 0). No body counts as standing still.
btVector3 point_velocity(const BodyRec* b, const btVector3& p) {
  if (!b) return {0, 0, 0};
  btVector3 com = b->body->getWorldTransform().getOrigin();
  return b->pre_linear + b->pre_angular.cross(p - com);
}

// Builds the event as one side sees it. The contact is stored with normals toward a, so for b they
// are turned round, and the impulse follows the normal.
Collision make_collision(Collider& self, Collider& other, const SolidContact& sc, bool self_is_a) {
  Collision col;
  col.collider = &other;
  col.this_collider = &self;
  col.rigidbody = other.attached_rigidbody();
  float sign = self_is_a ? 1.0f : -1.0f;
  btVector3 n = sc.normal_sum * sign;
  // Opposite normals can cancel out; the normal then stays zero, and so does the impulse built
  // from it.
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

namespace {

// A step's overlaps sort as plain numbers while their serials fit 24 bits each and there are no
// more of them than fit the 16 bits left, as in any drive; past that they sort as pairs.
constexpr std::uint64_t kPackedSerials = std::uint64_t{1} << 24;
constexpr std::uint64_t kPackedPlaces = std::uint64_t{1} << 16;

bool by_key(const TriggerPair& x, const TriggerPair& y) { return x.first < y.first; }

TriggerPairs::iterator find_pair(TriggerPairs& pairs, const PairKey& k) {
  auto it = std::lower_bound(pairs.begin(), pairs.end(), TriggerPair{k, {}}, by_key);
  return it != pairs.end() && !(k < it->first) ? it : pairs.end();
}

}  // namespace

void WorldImpl::split_trigger_pairs(const std::vector<std::uint32_t>& order) {
  std::vector<Overlap>& overlapping = scratch.overlapping;
  overlapping.clear();
  for (std::uint32_t i : order) overlapping.push_back(scratch.found[i]);
  std::vector<PairKey>& enters = scratch.enters;
  std::vector<PairKey>& stays = scratch.stays;
  std::vector<PairKey>& quiet = scratch.quiet;
  std::vector<TriggerState>& exit_states = scratch.exit_states;
  enters.clear();
  stays.clear();
  quiet.clear();
  exit_states.clear();
  // Both lists are sorted by key: one walk tells the pairs that ended, went on and began. A pair
  // that goes on keeps its state from the last step.
  TriggerPairs& next = scratch.pairs;
  next.clear();
  next.reserve(overlapping.size());
  auto old = triggers.begin();
  for (const Overlap& ov : overlapping) {
    const PairKey& k = ov.key;
    while (old != triggers.end() && old->first < k) {
      if (old->second.told_enter) exit_states.push_back(std::move(old->second));
      ++old;
    }
    if (old != triggers.end() && !(k < old->first)) {
      if (!old->second.told_enter)
        enters.push_back(k);
      else if ((heard_hooks(*ov.a) | heard_hooks(*ov.b)) & Component::kTriggerStayHook)
        stays.push_back(k);
      else
        quiet.push_back(k);
      next.push_back(std::move(*old));
      ++old;
    } else {
      enters.push_back(k);
      next.push_back({k, TriggerState{ov.a->ref, ov.b->ref, false}});
    }
  }
  for (; old != triggers.end(); ++old) {
    if (old->second.told_enter) exit_states.push_back(std::move(old->second));
  }
  triggers.swap(next);
  next.clear();
}

void WorldImpl::gather_and_deliver() {
  // This step's overlaps as found, then sorted by key into `overlapping`.
  std::vector<Overlap>& found = scratch.found;
  found.clear();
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
        if (dist < 0) found.push_back({key, a, b});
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

  found.insert(found.end(), trigger_hits.begin(), trigger_hits.end());
  trigger_hits.clear();
  // Bullet walks its pairs in the same order every step while none come or go, so the overlaps
  // mostly come as they came the last step: then they sort as they sorted then.
  std::vector<PairKey>& last = scratch.last_found;
  std::vector<std::uint32_t>& order = scratch.sorted_order;
  const bool as_before = found.size() == last.size() &&
                         std::equal(found.begin(), found.end(), last.begin(),
                                    [](const Overlap& x, const PairKey& k) { return !(x.key < k) && !(k < x.key); });
  if (!as_before) {
    last.clear();
    bool packable = found.size() <= kPackedPlaces;
    for (const Overlap& ov : found) {
      last.push_back(ov.key);
      packable = packable && ov.key.a < kPackedSerials && ov.key.b < kPackedSerials;
    }
    order.clear();
    // Entries of one key are alike (the same two colliders): any one of them does.
    if (packable) {
      // Key and place in one number each: sorted as numbers, in the order of the pairs below.
      std::vector<std::uint64_t>& packed = scratch.packed;
      packed.clear();
      for (std::uint32_t i = 0; i < found.size(); ++i)
        packed.push_back(found[i].key.a << 40 | found[i].key.b << 16 | i);
      std::sort(packed.begin(), packed.end());
      for (std::size_t i = 0; i < packed.size(); ++i) {
        if (i == 0 || packed[i - 1] >> 16 != packed[i] >> 16)
          order.push_back(static_cast<std::uint32_t>(packed[i] & (kPackedPlaces - 1)));
      }
    } else {
      std::vector<KeyAt>& keyed = scratch.keyed;
      keyed.clear();
      for (std::uint32_t i = 0; i < found.size(); ++i) keyed.push_back({found[i].key, i});
      // Sorted with their keys beside them, not looked up through the indices.
      std::sort(keyed.begin(), keyed.end(),
                [](const KeyAt& x, const KeyAt& y) { return x.key < y.key || (!(y.key < x.key) && x.at < y.at); });
      for (std::size_t i = 0; i < keyed.size(); ++i) {
        if (i == 0 || keyed[i - 1].key < keyed[i].key) order.push_back(keyed[i].at);
      }
    }
  }
  std::vector<PairKey>& enters = scratch.enters;
  std::vector<PairKey>& stays = scratch.stays;
  // Pairs that go on with no one to hear them stay (the activity zone around every car): told
  // only if the object tree changes before the stays are told, when someone may have come to.
  std::vector<PairKey>& quiet = scratch.quiet;
  std::vector<TriggerState>& exit_states = scratch.exit_states;
  // Every pair the last step held goes on, and every one of them was told its enter then (a
  // step tells the enters of all it holds): none begins or ends, and the stays are as split.
  const bool settled = as_before && scratch.settled && triggers.size() == scratch.settled_count &&
                       GameObject::tree_version() == scratch.settled_tree && attachments == scratch.settled_attachments;
  if (settled) {
    enters.clear();
    exit_states.clear();
  } else {
    split_trigger_pairs(order);
    scratch.settled_count = triggers.size();
  }
  const std::uint64_t tree = GameObject::tree_version();
  const std::uint64_t attached = attachments;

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
      auto it = find_pair(triggers, k);
      if (it == triggers.end()) continue;  // a handler removed one of the colliders
      if (hook == TriggerHook::Stay && !it->second.told_enter) continue;
      it->second.told_enter = true;
      Ref<Collider> ra = it->second.a;
      Ref<Collider> rb = it->second.b;
      if (!registered(ra, k.a) || !registered(rb, k.b)) continue;
      if (hook != TriggerHook::Stay) {
        tell_trigger(*ra, *rb, hook);
        if (registered(ra, k.a) && registered(rb, k.b)) tell_trigger(*rb, *ra, hook);
        continue;
      }
      // Most pairs that go on overlap (the activity zone around every car) have no one to tell,
      // and of the rest mostly one side alone hears stays (a car's stop area, not the car ahead).
      if (heard_hooks(*ra->physics_rec()) & Component::kTriggerStayHook) tell_trigger(*ra, *rb, hook);
      if (registered(ra, k.a) && registered(rb, k.b) && (heard_hooks(*rb->physics_rec()) & Component::kTriggerStayHook))
        tell_trigger(*rb, *ra, hook);
    }
  };
  run_pairs(enters, TriggerHook::Enter);
  if (!quiet.empty() && GameObject::tree_version() != tree) {
    std::vector<PairKey> all;
    all.reserve(stays.size() + quiet.size());
    std::merge(stays.begin(), stays.end(), quiet.begin(), quiet.end(), std::back_inserter(all));
    stays.swap(all);
  }
  run_pairs(stays, TriggerHook::Stay);
  // The split holds for the next step while the tree and the bodies stay as they were split by;
  // a pair that began here goes on there among the stays or the quiet ones.
  scratch.settled = enters.empty() && GameObject::tree_version() == tree && attachments == attached;
  scratch.settled_tree = tree;
  scratch.settled_attachments = attached;

  for (SolidContact& sc : began) {
    if (!registered(sc.a, sc.sa) || !registered(sc.b, sc.sb)) continue;
    Collision for_a = make_collision(*sc.a, *sc.b, sc, true);
    Collision for_b = make_collision(*sc.b, *sc.a, sc, false);
    tell(*sc.a, Component::kCollisionEnterHook, [&](Component& c) { c.on_collision_enter(for_a); });
    if (registered(sc.a, sc.sa) && registered(sc.b, sc.sb)) {
      tell(*sc.b, Component::kCollisionEnterHook, [&](Component& c) { c.on_collision_enter(for_b); });
    }
  }
}

void WorldImpl::send_exits_of(ColliderRec& c) {
  std::vector<TriggerState> told;
  std::erase_if(triggers, [&](const TriggerPair& p) {
    if (p.first.a != c.serial && p.first.b != c.serial) return false;
    if (p.second.told_enter) told.push_back(p.second);
    return true;
  });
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

}  // namespace platform::detail
