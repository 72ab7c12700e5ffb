#pragma once
// Position, rotation and scale of an object, relative to its parent, with cached world values.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {

class GameObject;

// Axes that translate() and rotate() work in: the object's own or the world's.
enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  // A copy would hold links to a parent and children that do not link back to it.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  GameObject& game_object() const { return owner_; }

  Transform* parent() const { return parent_; }
  // Re-parents; with `keep_world` the world pose is kept, otherwise the local pose.
  void set_parent(Transform* parent, bool keep_world = true);
  const std::vector<Transform*>& children() const { return children_; }
  std::size_t child_count() const { return children_.size(); }
  Transform* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // A direct child by name, or a path of names joined by "/".
  Transform* find(std::string_view path) const;
  Transform* root();
  int sibling_index() const;
  // Moves this transform to the front of its parent's children: drawn first, under its siblings.
  void set_as_first_sibling();

  Vec3 local_position() const { return local_position_; }
  Quat local_rotation() const { return local_rotation_; }
  Vec3 local_scale() const { return local_scale_; }
  Vec3 local_euler_angles() const { return local_rotation_.to_euler(); }
  // A set that leaves the value as it was (to the bit) is no change: nothing below is marked moved.
  void set_local_position(Vec3 p) {
    if (same_bits(p, local_position_)) return;
    local_position_ = p;
    mark_dirty();
  }
  void set_local_rotation(Quat r) {
    r = r.normalized();
    if (same_bits(r, local_rotation_)) return;
    local_rotation_ = r;
    mark_dirty();
  }
  void set_local_scale(Vec3 s) {
    if (same_bits(s, local_scale_)) return;
    local_scale_ = s;
    mark_dirty();
  }
  void set_local_euler_angles(Vec3 degrees) { set_local_rotation(Quat::euler(degrees)); }

  Vec3 position() const {
    if (dirty_) update_world();
    return world_position_;
  }
  Quat rotation() const {
    if (dirty_) update_world();
    return world_rotation_;
  }
  Vec3 euler_angles() const { return rotation().to_euler(); }
  Vec3 lossy_scale() const {
    if (dirty_) update_world();
    return world_scale_;
  }
  void set_position(Vec3 p);
  void set_rotation(Quat r);
  void set_euler_angles(Vec3 degrees) { set_rotation(Quat::euler(degrees)); }
  void set_position_and_rotation(Vec3 p, Quat r);

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  void look_at(Vec3 target, Vec3 world_up = Vec3::up());
  void translate(Vec3 delta, Space space = Space::Self);
  void rotate(Vec3 euler_degrees, Space space = Space::Self);

  // Refers to the cached matrix, whose contents change when the pose is next recomputed; copy it
  // to keep an old value.
  const Mat4& local_to_world() const;
  // Inverts the matrix on each call, so keep the result when converting many points.
  Mat4 world_to_local() const { return local_to_world().inverse(); }
  Vec3 transform_point(Vec3 p) const { return local_to_world().transform_point(p); }
  Vec3 inverse_transform_point(Vec3 p) const;
  // Applies rotation only: position and scale do not affect a direction, and its length is kept.
  Vec3 transform_direction(Vec3 d) const { return rotation() * d; }
  Vec3 inverse_transform_direction(Vec3 d) const { return rotation().inverse() * d; }

  // Bumped on every change of this transform or of an ancestor; lets systems notice moves.
  std::uint64_t version() const { return version_; }

  // A system that follows many transforms which seldom change (the physics world its static
  // colliders) watches them, and asks which changed instead of reading every one. Counted: each
  // watch() is undone by one unwatch(). One system takes the changes.
  void watch() { ++watchers_; }
  void unwatch() {
    if (watchers_ > 0) --watchers_;
  }
  // The watched transforms that changed, or whose object changed layer, since the last call.
  static std::vector<Transform*> take_watched_changes();
  // Reports a change of the object that is not a move (its layer).
  void report_watched_change();

 private:
  template <class T>
  static bool same_bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }
  // Sets both local values, and marks the subtree moved once, if either changed.
  void set_local_pose(Vec3 p, Quat r);
  void mark_dirty();
  void update_world() const;

  GameObject& owner_;
  Transform* parent_ = nullptr;
  // In sibling order; a newly attached child goes to the end.
  std::vector<Transform*> children_;
  Vec3 local_position_;
  Quat local_rotation_;
  Vec3 local_scale_ = Vec3::one();

  mutable bool dirty_ = true;
  mutable bool matrix_dirty_ = true;
  mutable Vec3 world_position_;
  mutable Quat world_rotation_;
  mutable Vec3 world_scale_ = Vec3::one();
  mutable Mat4 world_matrix_;
  std::uint64_t version_ = 0;
  std::uint32_t watchers_ = 0;
  bool reported_ = false;  // in the list of watched changes
};

}  // namespace platform
