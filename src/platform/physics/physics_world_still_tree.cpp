// The broadphase keeps the objects that stood still for a few steps in a tree of their own,
// which every ray and every moving object's search walks. Bullet grows it one object at a time,
// each put where it fits best as it comes, and keeps re-inserting all of them a few every step
// after each arrival. A scene's city, or hundreds of cars falling asleep at once, leave it deep
// and mixed (cars asleep under the streets share their nodes with the streets above): here it
// is built whole instead, splitting where the parts' surfaces weigh least, whenever it has grown
// by many since it was last built. Cars parked at a light and driving on again come and go in
// it all the time, each where it was before: those it takes in as Bullet does.
#include <algorithm>
#include <new>
#include <vector>

#include "platform/physics/physics_world_impl.hpp"

namespace platform::detail {

namespace {

// The tree is built whole again once it holds a quarter more and this many objects.
constexpr int kStillTreeSlack = 32;
constexpr int kBins = 12;

btScalar area(const btDbvtVolume& v) {
  const btVector3 d = v.Lengths();
  return d.x() * d.y() + d.y() * d.z() + d.z() * d.x();
}

void free_inner_nodes(btDbvtNode* n, std::vector<btDbvtNode*>& leaves) {
  if (n->isleaf()) {
    leaves.push_back(n);
    return;
  }
  free_inner_nodes(n->childs[0], leaves);
  free_inner_nodes(n->childs[1], leaves);
  n->~btDbvtNode();
  btAlignedFree(n);
}

btDbvtNode* inner_node(btDbvtNode* parent, btDbvtNode* a, btDbvtNode* b) {
  auto* n = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
  n->parent = parent;
  n->childs[0] = a;
  n->childs[1] = b;
  Merge(a->volume, b->volume, n->volume);
  a->parent = n;
  b->parent = n;
  return n;
}

// A volume grown over `count` parts so far; the first part sets it.
struct Bin {
  int count = 0;
  btDbvtVolume volume;
  void add(const btDbvtVolume& v, int n = 1) {
    if (count == 0)
      volume = v;
    else
      Merge(volume, v, volume);
    count += n;
  }
};

// Where to cut [first, last): the axis and the bin boundary with the least surface-weighted
// count on both sides; false when every centre is the same.
bool best_cut(btDbvtNode** first, btDbvtNode** last, int& axis, btScalar& at) {
  btVector3 lo = first[0]->volume.Center(), hi = lo;
  for (btDbvtNode** n = first; n != last; ++n) {
    lo.setMin((*n)->volume.Center());
    hi.setMax((*n)->volume.Center());
  }
  btScalar best = SIMD_INFINITY;
  for (int a = 0; a < 3; ++a) {
    const btScalar extent = hi[a] - lo[a];
    if (extent <= 0) continue;
    Bin bins[kBins];
    for (btDbvtNode** n = first; n != last; ++n) {
      const int b = std::min(kBins - 1, static_cast<int>(((*n)->volume.Center()[a] - lo[a]) * kBins / extent));
      bins[b].add((*n)->volume);
    }
    // The cost of each cut from the right, then the left side swept toward it.
    btScalar right_cost[kBins] = {};
    Bin right;
    for (int b = kBins - 1; b > 0; --b) {
      if (bins[b].count > 0) right.add(bins[b].volume, bins[b].count);
      right_cost[b] = right.count > 0 ? area(right.volume) * static_cast<btScalar>(right.count) : 0;
    }
    Bin left;
    for (int b = 0; b + 1 < kBins; ++b) {
      if (bins[b].count > 0) left.add(bins[b].volume, bins[b].count);
      const int rest = static_cast<int>(last - first) - left.count;
      if (left.count == 0 || rest == 0) continue;
      const btScalar cost = area(left.volume) * static_cast<btScalar>(left.count) + right_cost[b + 1];
      if (cost < best) {
        best = cost;
        axis = a;
        at = lo[a] + extent * static_cast<btScalar>(b + 1) / kBins;
      }
    }
  }
  return best < SIMD_INFINITY;
}

btDbvtNode* build(btDbvtNode** first, btDbvtNode** last, btDbvtNode* parent) {
  if (last - first == 1) {
    first[0]->parent = parent;
    return first[0];
  }
  int axis = 0;
  btScalar at = 0;
  btDbvtNode** middle = first + (last - first) / 2;
  if (best_cut(first, last, axis, at)) {
    middle = std::partition(first, last, [&](const btDbvtNode* n) { return n->volume.Center()[axis] < at; });
  }
  if (middle == first || middle == last) middle = first + (last - first) / 2;
  btDbvtNode* a = build(first, middle, nullptr);
  btDbvtNode* b = build(middle, last, nullptr);
  return inner_node(parent, a, b);
}

}  // namespace

void WorldImpl::settle_still_tree() {
  btDbvt& still = broadphase.m_sets[1];
  // Bullet's own upkeep re-inserts the whole tree after every arrival: this one is built here.
  broadphase.m_fixedleft = 0;
  // Emptied by half (a scene unloaded), it counts from what is left.
  if (still.m_leaves < still_leaves_built / 2) still_leaves_built = still.m_leaves;
  if (still.m_leaves < still_leaves_built + still_leaves_built / 4 + kStillTreeSlack || !still.m_root) return;
  std::vector<btDbvtNode*> leaves;
  leaves.reserve(static_cast<std::size_t>(still.m_leaves));
  free_inner_nodes(still.m_root, leaves);
  still.m_root = build(leaves.data(), leaves.data() + leaves.size(), nullptr);
  still.m_opath = 0;
  still_leaves_built = still.m_leaves;
}

}  // namespace platform::detail
