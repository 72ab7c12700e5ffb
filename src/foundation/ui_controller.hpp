#pragma once
// A press-and-hold control (gas pedal, handbrake, horn): `input` ramps up while held and back
// while released. A finger holds it through the pointer events; the keyboard and gamepad map
// holds it through SetKeyHeld, and either one holding it makes `pressing` true. A finger ramps
// at `sensitivity`; a key, which is either up or down, ramps at `keySensitivity`, so that a key
// tap is a short, quick touch of the control and a released key lets go at once.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/pointer_handlers.hpp"
#include "platform/ui/rect_transform.hpp"

namespace foundation {

class UIController : public platform::Component,
                     public platform::PointerDownHandler,
                     public platform::PointerUpHandler {
 public:
  float input = 0;              // 0-1
  float sensitivity = 1.5f;     // change of input per second under a finger
  float keySensitivity = 8.0f;  // change of input per second under a key
  bool pressing = false;
  bool effect1 = false;     // the control shortens while pressed
  float effect1_value = 1;  // how much shorter
  float effect1_speed = 1;  // height change per second

  void on_start() override;
  void on_update() override;
  void on_disable() override;
  void on_pointer_down(const platform::PointerEvent& e) override;
  void on_pointer_up(const platform::PointerEvent& e) override;

  // A key holds the control fully; a gamepad's trigger or stick holds it part way, `level` 0-1.
  void SetKeyHeld(bool held, float level = 1.0f);
  float DefaultHeight() const { return defaultHeight; }
  float PressedHeight() const { return pressedHeight; }

 private:
  void refresh_pressing();

  platform::Ref<platform::RectTransform> rect;
  float defaultHeight = 0;
  float pressedHeight = 0;
  bool pointerHeld = false;
  bool keyHeld = false;
  float keyLevel = 1;
  bool keyRamp = false;  // a key holds it, or held it last: it ramps at the key's rate
};

}  // namespace foundation
