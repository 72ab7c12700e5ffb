#pragma once
// The mark at the customer's address while they are aboard: a tall translucent glowing column
// with a pulsing ring on the pavement, seen from far down the street, and a disc on the
// minimap's layer so the address shows on the minimap too.
#include <memory>

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace platform {
class GameObject;
class Material;
}  // namespace platform

namespace taxi {

class DestinationMarker : public platform::Component {
 public:
  platform::Ref<platform::GameObject> Ring;
  float pulseSeconds = 1.4f;

  void on_update() override;

  static platform::Template Template();

  static constexpr float kColumnRadius = 2.2f;
  static constexpr float kColumnHeight = 40.0f;
  static constexpr float kRingRadius = 3.2f;
  static constexpr float kMiniMapRadius = 9.0f;

 private:
  float phase = 0;
};

}  // namespace taxi
