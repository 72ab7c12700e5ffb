#pragma once
// A green light passed: on the volume just past a light's stop line, live while the light is
// green. The taxi entering it earns the green-light experience with the language's comment;
// one pass pays once, however many colliders the car has.
#include "platform/core/component.hpp"
#include "taxi/violation_reporter.hpp"
#include "taxi/volume_passes.hpp"

namespace taxi {

class Criminal_GreenLight : public platform::Component {
 public:
  static constexpr ViolationReporter::Texts kComments{"Green Light", "Yeşil Işık", "Green Light", "Green Light",
                                                      "绿灯"};
  // The experience when the scene has no car features to say it.
  static constexpr int kDefaultExperience = 20;

  void on_trigger_enter(platform::Collider& other) override;
  void on_trigger_exit(platform::Collider& other) override;
  void on_disable() override;

 private:
  VolumePasses passes;
};

}  // namespace taxi
