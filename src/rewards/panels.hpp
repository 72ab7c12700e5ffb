#pragma once
// The offers screen: four panels in one container with its close control. Showing a panel shows
// the container and that panel and hides the other three; closing hides the container and with
// it the whole screen.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace rewards {

class Panels : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  ObjectRef StarterPackPanel, ShopPanel, FreeCashPanel, RewaredPanel;
  ObjectRef ClosePanel;

  void StarterPackPanelEnable();
  void ShopPanelEnable();
  void FreeCashPanelEnable();
  void RewaredPanelEnable();
  void OpenPanel();
  void CloseAll();

 private:
  void ShowOnly(const ObjectRef& panel);
};

}  // namespace rewards
