#pragma once
// The gate of the video chain: the chain stays switched off until one of the two rate buttons
// has been pressed, once and for good ("ClickOtherInt").
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/button.hpp"

namespace rewards {

class ClickOther : public platform::Component {
 public:
  // The object carrying the chain's TimeEnable, switched off in the scene.
  platform::Ref<platform::GameObject> timeEnabled;
  int sayi = 0;
  platform::Ref<platform::Button> Rate, Rate2;

  void on_start() override;
  // Bound to the rate buttons.
  void NextClick();

 private:
  void OpenChain();
};

}  // namespace rewards
