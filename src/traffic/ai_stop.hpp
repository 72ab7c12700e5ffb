#pragma once
// The stop area in front of a traffic car: a car or the taxi inside it, or a red light's stop
// area reached, makes the car wait.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform {
class Collider;
}

namespace traffic {

class AI_Car;

class Ai_Stop : public platform::Component {
 public:
  static constexpr float kCarWait = 3;  // seconds, behind a car or the taxi

  platform::Ref<AI_Car> _car;
  platform::Ref<platform::Collider> _c;  // the last car or taxi seen inside, or none

  // Whether a car or the taxi is inside. A collider destroyed or switched off while inside
  // counts as gone, since no exit may come for it.
  bool HoldsCar() const;

  void on_create() override;
  // A switched-off area hears no exits: it forgets what it saw, and hears it anew when back on.
  void on_disable() override;
  void on_trigger_enter(platform::Collider& other) override;
  void on_trigger_stay(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;
};

}  // namespace traffic
