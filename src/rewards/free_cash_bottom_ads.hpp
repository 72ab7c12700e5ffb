#pragma once
// The free-cash button: opens the free-cash panel of the offers screen.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "rewards/panels.hpp"

namespace rewards {

class FreeCashBottomAds : public platform::Component {
 public:
  platform::Ref<Panels> PanelKod;

  void ClickAds() {
    if (Panels* p = PanelKod.get()) p->FreeCashPanelEnable();
  }
};

}  // namespace rewards
