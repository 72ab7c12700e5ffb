#pragma once
// The minimap's top-down camera: it follows the taxi over the ground and turns with it, so
// the map is always heading-up, keeping its own height and tilt.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform {
class GameObject;
}

namespace navigation {

class MiniMapCamera : public platform::Component {
 public:
  static inline platform::Ref<MiniMapCamera> instanca;

  // The taxi; none until the driving camera has found the car.
  platform::Ref<platform::GameObject> _car;

  void on_create() override;
  void on_destroy() override;
  // After the frame's moves, so the map shows where the taxi ended the frame.
  void on_late_update() override;
};

}  // namespace navigation
