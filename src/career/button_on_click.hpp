#pragma once
// Makes a menu control give under the finger: while its button is held, the control is shrunk
// by `ScalePower` and the click sound plays once; on release it takes its size again. It watches
// the button's pressed state, so that the button keeps the pointer events for itself.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"

namespace career {

class ButtonOnClick : public platform::Component {
 public:
  float ScalePower = 1.15f;
  platform::Ref<platform::RectTransform> RT;

  void on_start() override;
  void on_update() override;
  void on_disable() override;

 private:
  void Press();
  void Release();
  platform::Ref<platform::Selectable> control;
  bool down = false;
};

}  // namespace career
