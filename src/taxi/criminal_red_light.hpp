#pragma once
// A red light run: on the volume just past a light's stop line, live while the light is red. In a
// career chapter, the taxi entering it counts a red light for the chapter and shows the red-light
// notice for 2 seconds; anywhere else it changes nothing. One pass counts once, however many
// colliders the car has.
#include "taxi/violation_reporter.hpp"
#include "taxi/volume_passes.hpp"

namespace taxi {

class Criminal_RedLight : public ViolationReporter {
 public:
  static constexpr int kStartingStat = 7;
  static constexpr float kNoticeSeconds = 2;
  static constexpr Texts kTexts{"Red Light", "Kırmızı Işık", "Красный свет", "Rotlicht", "红灯"};

  int ChapterRedLight = 0;  // read by no component
  bool isChaptter = false;

  Criminal_RedLight() { Stat = kStartingStat; }

  void on_trigger_enter(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;
  void on_disable() override;

 private:
  VolumePasses passes;
};

}  // namespace taxi
