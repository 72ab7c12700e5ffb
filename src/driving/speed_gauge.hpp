#pragma once
// The speed gauge's part held with a car's drivetrain: every frame it turns the HUD's speed
// needle 2° per metre per second of forward speed (either way) from its rest angle and writes
// |speed × 1.3| into the readout's input record. Without a needle neither is updated.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace platform {
class RectTransform;
}

namespace driving {

class DashboardInputs;

class SpeedGauge : public platform::Component {
 public:
  static constexpr float kNeedleDegreesPerMetrePerSecond = 2;
  static constexpr float kReadoutPerMetrePerSecond = 1.3f;

  platform::Ref<platform::RectTransform> Needle;
  float NeedleExtraAngle = 0;  // degrees
  float LastNeedleAngle = 0;   // degrees
  platform::Ref<DashboardInputs> Inputs;

  void on_update() override;
};

}  // namespace driving
