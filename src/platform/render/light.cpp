/*
 * Enters lights in the live list while they are enabled and finds the sun by scanning it.
 */
#include "platform/render/light.hpp"

#include "platform/core/transform.hpp"
#include "platform/render/live_list.hpp"

namespace platform {

Vec3 Light::direction() const { return transform().forward(); }

const std::vector<Light*>& Light::live() { return LiveList<Light>::items(); }

Light* Light::sun() {
  Light* best = nullptr;
  for (Light* l : live()) {
    if (l->type() != Type::Directional) continue;
    // Strictly greater, so of equally bright lights the first in the list wins.
    if (!best || l->intensity() > best->intensity()) best = l;
  }
  return best;
}

void Light::on_enable() { LiveList<Light>::add(this); }
void Light::on_disable() { LiveList<Light>::remove(this); }

}  // namespace platform
