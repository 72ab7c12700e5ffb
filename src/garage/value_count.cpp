/*
 * Moves a slider up or down by `MainInt`, doing nothing when the slider is missing.
 */
#include "garage/value_count.hpp"

namespace garage {

void ValueCount::PlusVal() {
  if (platform::Slider* s = MainSlider.get()) s->set_value(s->value() + MainInt);
}

void ValueCount::MinusVal() {
  if (platform::Slider* s = MainSlider.get()) s->set_value(s->value() - MainInt);
}

}  // namespace garage
