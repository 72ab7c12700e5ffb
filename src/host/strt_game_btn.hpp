#pragma once
// The start scene's start button: asks the host for the start advert, starts the periodic
// request and loads the scene at build index 1, from which the menu is reached. A second press
// while that scene loads does nothing.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/button.hpp"

namespace host {

class StrtGameBtn : public platform::Component {
 public:
  static constexpr int kNextBuildIndex = 1;

  platform::Ref<platform::Button> btn;

  void on_start() override;
  void OnClick();

 private:
  bool pressed = false;
};

}  // namespace host
