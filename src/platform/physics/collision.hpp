#pragma once
// A contact that began in the last physics step, as told to each side's components.
#include <vector>

#include "platform/core/math.hpp"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  // from the other collider toward this one
  float separation = 0;
};

struct Collision {
  Collider* collider = nullptr;       // the other side's collider
  Collider* this_collider = nullptr;  // the receiving side's collider in this contact
  Rigidbody* rigidbody = nullptr;     // the other side's body, null for a static collider
  Vec3 point;                         // mean contact point
  Vec3 normal;                        // from the other collider toward this one
  Vec3 relative_velocity;             // the other side's velocity relative to this side, before the contact
  Vec3 impulse;                       // impulse this side received to resolve the contact (N s)
  std::vector<ContactPoint> contacts;

  GameObject* game_object() const;  // the other side's object
  Transform* transform() const;
};

}  // namespace platform
