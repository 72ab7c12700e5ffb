#pragma once
// Plus and minus buttons that step a slider by `MainInt`. The slider keeps its own range, and
// the step reaches the slider's change event as a drag does.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/slider.hpp"

namespace garage {

class ValueCount : public platform::Component {
 public:
  platform::Ref<platform::Slider> MainSlider;
  float MainInt = 0.1f;

  void PlusVal();
  void MinusVal();
};

}  // namespace garage
