/*
 * Keeps one entry per car with a count of its colliders inside. For a car with two colliders, the
 * enters return true then false as the count reaches 2, and the second exit removes the entry.
 */
#include "taxi/volume_passes.hpp"

#include <algorithm>

#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace taxi {

platform::Component* VolumePasses::CarOf(const platform::Collider& c) {
  if (platform::Rigidbody* body = c.attached_rigidbody()) return body;
  return const_cast<platform::Collider*>(&c);
}

bool VolumePasses::Enter(const platform::Collider& c) {
  // Drops cars destroyed while inside, whose exits may never be told.
  std::erase_if(inside_, [](const Inside& i) { return !i.car; });
  platform::Component* car = CarOf(c);
  for (Inside& i : inside_) {
    if (i.car.get() == car) {
      i.colliders += 1;
      return false;
    }
  }
  inside_.push_back({car, 1});
  return true;
}

void VolumePasses::Exit(const platform::Collider& c) {
  platform::Component* car = CarOf(c);
  for (Inside& i : inside_) {
    if (i.car.get() == car) i.colliders -= 1;
  }
  std::erase_if(inside_, [](const Inside& i) { return !i.car || i.colliders <= 0; });
}

}  // namespace taxi
