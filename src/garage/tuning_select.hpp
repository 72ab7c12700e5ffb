#pragma once
// The navigation of the garage's tuning screen: the button between the garage panel and the
// tuning panel, the tabs that show one category panel at a time, the small and large views of
// the suspension and camber controls, and the hint arrow shown until the screen has been opened.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace garage {

class TuningSelect : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  ObjectRef Engine, Transmission, Suspensions, Brakes, Tires, Body;
  ObjectRef SuspensionsMini, CamberMini, SuspensionsBig, CamberBig;
  ObjectRef TuningPanel, GaragePanel;
  ObjectRef Banner;
  ObjectRef arrow;

  void on_start() override;
  // "TuningEnable", "TuningFalse", the six tabs' "...Enable" and "SusBigPanel", "CamberBigPanel";
  // any other name does nothing.
  void ButtonEvents(const std::string& EVENT);

 private:
  // Shows `shown` among the six category panels and hides the other five.
  void ShowCategory(const ObjectRef& shown);
};

}  // namespace garage
