#pragma once
// Lights the brake lamps while the pedals or the handbrake slow the car: each lamp object is
// shown while lit and hidden otherwise, and `on_change` (if set) hears every switch, so that a
// scene can also change a material instead.
#include <functional>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform {

class GameObject;

class VehicleBrakeLights : public Component {
 public:
  std::vector<Ref<GameObject>> lamps;
  std::function<void(bool lit)> on_change;

  bool lit() const { return lit_; }
  void on_start() override;
  void on_update() override;
  void on_disable() override;

 private:
  void set_lit(bool on, bool force);
  bool lit_ = false;
};

}  // namespace platform
