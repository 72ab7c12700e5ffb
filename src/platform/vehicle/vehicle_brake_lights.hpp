#pragma once
// Lights the brake lamps while the pedals or the handbrake slow the car: each lamp object is
// shown while lit and hidden otherwise, each lamp material glows `glow` while lit, and
// `on_change` (if set) hears every switch.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace platform {

class GameObject;
class Material;

class VehicleBrakeLights : public Component {
 public:
  std::vector<Ref<GameObject>> lamps;
  std::vector<std::shared_ptr<Material>> lamp_materials;
  Color glow = Color::rgba8(255, 40, 30);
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
