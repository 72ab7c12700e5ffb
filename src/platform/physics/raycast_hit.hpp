#pragma once
// What a ray or line cast hit. Valid until the next physics step or collider change.
#include "platform/core/math.hpp"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;

  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

}  // namespace platform
