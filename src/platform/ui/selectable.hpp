#pragma once
// Base of the controls (Button, Toggle, Slider, InputField): whether it can be used, the
// graphic that shows its state, and that state's tint. Keyboard and gamepad focus is given by
// the EventSystem; the focused control shows the `focused` tint, shows its focus frame, and
// answers is_focused().
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/pointer_handlers.hpp"

namespace platform {

class GameObject;
class Graphic;

struct ColorBlock {
  Color normal = Color::white();
  Color focused = Color::rgba8(245, 245, 245);
  Color pressed = Color::rgba8(200, 200, 200);
  Color disabled = Color::rgba8(200, 200, 200, 128);
};

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  enum class State { Normal, Focused, Pressed, Disabled };

  bool interactable = true;
  // The graphic tinted by the state; null means the Graphic on this object.
  Ref<Graphic> target_graphic;
  ColorBlock colors;
  // Taken into keyboard and gamepad navigation.
  bool navigable = true;
  // An object (an outline, usually a child) shown exactly while the control is focused, so
  // that a player on keys or a pad sees at a glance which control Return or A will use.
  Ref<GameObject> focus_frame;

  // interactable, enabled in an active object, and every CanvasGroup above allows it.
  bool is_interactable() const;
  bool is_pressed() const { return press_count_ > 0; }
  bool is_focused() const;
  State state() const;
  // Shown and usable: what navigation moves through.
  bool is_navigable_now() const;
  Graphic* graphic() const;

  // Focus gave the control a "submit" (Return, Enter, Space, gamepad a).
  virtual void on_submit() {}
  // A horizontal move (-1 left, +1 right) while focused; true when the control used it, so
  // that focus does not move.
  virtual bool on_move_horizontal(int /*dir*/) { return false; }

  void on_pointer_down(const PointerEvent& e) override;
  void on_pointer_up(const PointerEvent& e) override;
  void on_late_update() override;
  void on_disable() override;

 protected:
  // Applies the tint of the current state to the graphic.
  void refresh_look();

 private:
  void show_focus_frame(bool on);
  int press_count_ = 0;
};

}  // namespace platform
