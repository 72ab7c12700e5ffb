#pragma once
// Who is inside a trigger volume, counted by car: a car whose body has several colliders passes
// once, entering with its first collider and leaving with its last. A collider on no body counts
// as a car of its own.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform {
class Collider;
}

namespace taxi {

class VolumePasses {
 public:
  // True when this collider's car was not inside yet.
  bool Enter(const platform::Collider& c);
  void Exit(const platform::Collider& c);
  // Forgets everyone: the volume went away without telling its exits.
  void Clear() { inside_.clear(); }

 private:
  struct Inside {
    platform::Ref<platform::Component> car;
    int colliders = 0;
  };
  static platform::Component* CarOf(const platform::Collider& c);
  std::vector<Inside> inside_;
};

}  // namespace taxi
