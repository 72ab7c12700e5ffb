#pragma once
// The HUD's speed readout: 25 times a second it shows the dashboard record's speed value as a
// whole number. One display routine runs, started each time the readout is enabled.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace platform {
class Text;
}

namespace driving {

class DashboardInputs;

class UIDashboardDisplay : public platform::Component {
 public:
  static constexpr float kRefreshSeconds = 0.04f;

  platform::Ref<DashboardInputs> inputs;
  platform::Ref<platform::Text> KMHLabel;

  void on_start() override;
  void on_enable() override;

 private:
  platform::Routine LateDisplay();
};

}  // namespace driving
