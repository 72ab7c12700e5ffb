#pragma once
// Puts a traffic car to sleep outside the player's activity zone: the zone (a volume tagged
// "Optimi") entering the car shows it and sets it driving; leaving hides and freezes it.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform {
class Collider;
class MeshRenderer;
}  // namespace platform

namespace traffic {

class OnTriggerAi : public platform::Component {
 public:
  std::vector<platform::Ref<platform::MeshRenderer>> _renderers0;

  // Hides the car at its creation, before the first physics step can tell it of the zone.
  void on_create() override;
  void on_trigger_enter(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;

  void DisableOrEnableMeshs(bool _status);

 private:
  void SetAwake(bool awake);
};

}  // namespace traffic
