/*
 * Keeps a tree of poses in which the local values are the source and the world values a cache. A
 * change of pose ends in mark_dirty, which flags the whole subtree, bumps its versions and queues
 * its watched transforms; the next read of a world value runs update_world, which refreshes stale
 * ancestors first. World-space setters convert through the parent and then take the local path.
 * The list of watched changes is shared by all transforms and holds plain pointers.
 */
#include "platform/core/transform.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"

namespace platform {

namespace {
std::vector<Transform*>& watched_changes() {
  static std::vector<Transform*> list;
  return list;
}
}  // namespace

Transform::~Transform() {
  GameObject::tree_changed();
  // reported_ is true just while this transform is in the list, so the search is skipped
  // otherwise. Left in, the pointer would dangle in the next take_watched_changes.
  if (reported_) std::erase(watched_changes(), this);
  for (Transform* c : children_) c->parent_ = nullptr;
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
}

void Transform::set_parent(Transform* parent, bool keep_world) {
  if (parent == parent_ || parent == this) return;
  // With A above B, A.set_parent(B) walks B, then A, and returns with nothing changed. In a cycle,
  // root() and mark_dirty would never end.
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // Read before the relink: a stale pose would otherwise be worked out under the new parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossy_scale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keep_world) {
    if (parent_) {
      Quat pr = parent_->rotation();
      Vec3 ps = parent_->lossy_scale();
      local_rotation_ = (pr.inverse() * wr).normalized();
      local_position_ = parent_->inverse_transform_point(wp);
      // Divided axis by axis: world scale 6 under a parent scale of 2 gives 3. Where the parent's
      // scale is 0, the world scale is stored as it is.
      local_scale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    } else {
      local_position_ = wp;
      local_rotation_ = wr;
      local_scale_ = ws;
    }
  }
  mark_dirty();
  GameObject::tree_changed();
  owner_.on_parent_changed();
}

// An empty path gives this transform. The first child with a matching name is taken without going
// back: "a/b" fails if the first "a" has no "b", even when a second one has.
Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* c : cur->children_) {
      if (c->owner_.name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::set_as_first_sibling() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  auto it = std::find(sib.begin(), sib.end(), this);
  // Rotating keeps the order of the others: a, b, c with c moved becomes c, a, b.
  if (it != sib.end()) std::rotate(sib.begin(), it, it + 1);
}

int Transform::sibling_index() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::set_local_pose(Vec3 p, Quat r) {
  if (same_bits(p, local_position_) && same_bits(r, local_rotation_)) return;
  local_position_ = p;
  local_rotation_ = r;
  mark_dirty();
}

void Transform::set_position(Vec3 p) { set_local_position(parent_ ? parent_->inverse_transform_point(p) : p); }

void Transform::set_rotation(Quat r) { set_local_rotation(parent_ ? parent_->rotation().inverse() * r : r); }

void Transform::set_position_and_rotation(Vec3 p, Quat r) {
  // Both local values first, then one walk of the subtree instead of one for each.
  if (parent_) {
    set_local_pose(parent_->inverse_transform_point(p), (parent_->rotation().inverse() * r).normalized());
  } else {
    set_local_pose(p, r.normalized());
  }
}

void Transform::look_at(Vec3 target, Vec3 world_up) {
  Vec3 dir = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
  if (dir.length_squared() < 1e-12f) return;
  set_rotation(Quat::look_rotation(dir, world_up));
}

void Transform::translate(Vec3 delta, Space space) {
  // The delta is turned but not scaled: 1 along an own axis is 1 world unit.
  if (space == Space::Self) delta = rotation() * delta;
  set_position(position() + delta);
}

void Transform::rotate(Vec3 euler_degrees, Space space) {
  Quat q = Quat::euler(euler_degrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self) {
    set_local_rotation(local_rotation_ * q);
  } else {
    set_rotation(q * rotation());
  }
}

const Mat4& Transform::local_to_world() const {
  update_world();
  // Most reads of a moved transform want only its position or rotation: the matrix waits.
  if (matrix_dirty_) {
    world_matrix_ = Mat4::trs(world_position_, world_rotation_, world_scale_);
    matrix_dirty_ = false;
  }
  return world_matrix_;
}

Vec3 Transform::inverse_transform_point(Vec3 p) const {
  update_world();
  // Undoes position, then rotation, then scale: unrotated at x 4 with scale 2, world x 10 gives 3.
  // An axis scaled to 0 gives 0.
  Vec3 local = world_rotation_.inverse() * (p - world_position_);
  return {world_scale_.x != 0 ? local.x / world_scale_.x : 0, world_scale_.y != 0 ? local.y / world_scale_.y : 0,
          world_scale_.z != 0 ? local.z / world_scale_.z : 0};
}

std::vector<Transform*> Transform::take_watched_changes() {
  std::vector<Transform*> out;
  out.swap(watched_changes());
  // With the flag cleared, a later change can list the transform again.
  for (Transform* t : out) t->reported_ = false;
  return out;
}

void Transform::report_watched_change() {
  if (watchers_ == 0 || reported_) return;
  reported_ = true;
  watched_changes().push_back(this);
}

// Nodes already dirty are walked too, since each change must raise their versions.
void Transform::mark_dirty() {
  ++version_;
  dirty_ = true;
  report_watched_change();
  // A moving car marks its dozen parts every frame: a loop over a stack of the subtree rather
  // than a call for each, in the order of a recursive walk (each node before its children, the
  // children in turn), which is the order of the watched changes. What does not fit is walked
  // by calls, in the same order.
  constexpr std::size_t kDeep = 32;
  Transform* stack[kDeep];
  std::size_t depth = 0;
  auto push_children = [&](const Transform& t) {
    // Checked before pushing, so depth stays within kDeep; 40 children, for example, are all
    // walked by calls.
    if (t.children_.size() > kDeep - depth) {
      for (Transform* c : t.children_) c->mark_dirty();
      return;
    }
    // Pushed last to first, so that the first child is popped first.
    for (auto c = t.children_.rbegin(); c != t.children_.rend(); ++c) stack[depth++] = *c;
  };
  push_children(*this);
  while (depth > 0) {
    Transform* t = stack[--depth];
    ++t->version_;
    t->dirty_ = true;
    t->report_watched_change();
    push_children(*t);
  }
}

void Transform::update_world() const {
  // A clean node has clean ancestors, because marking covers whole subtrees and updating starts
  // from the top; stopping here relies on that.
  if (!dirty_) return;
  if (parent_) {
    parent_->update_world();
    world_rotation_ = (parent_->world_rotation_ * local_rotation_).normalized();
    world_scale_ = scale(parent_->world_scale_, local_scale_);
    world_position_ =
        parent_->world_position_ + parent_->world_rotation_ * scale(parent_->world_scale_, local_position_);
  } else {
    world_rotation_ = local_rotation_;
    world_scale_ = local_scale_;
    world_position_ = local_position_;
  }
  matrix_dirty_ = true;
  dirty_ = false;
}

}  // namespace platform
