#pragma once
// Speeding: reported by the car's equipment through the HUD registry's MaxSpeedScript object;
// shows the speed-limit notice for 4 seconds.
#include "taxi/violation_reporter.hpp"

namespace taxi {

class Criminal_MaxSpeed : public ViolationReporter {
 public:
  static inline Criminal_MaxSpeed* instance = nullptr;
  static constexpr float kNoticeSeconds = 4;
  static constexpr Texts kTexts{"Speed limit!", "Hız Limiti!", "Скорость!", "Geschwindigkeit!\n", "速度限制!\n"};

  void on_create() override;
  void on_destroy() override;

  void SpeedInstance();
};

}  // namespace taxi
