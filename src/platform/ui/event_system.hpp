#pragma once
// Delivers touches to the UI and runs keyboard and gamepad focus. Added to the engine as a
// subsystem; works right after each frame's input is read, before any game update, so that
// handlers run before the frame's updates see the new state.
//
// Per finger: on touch-down the topmost raycast target under it (see Canvas for the order) is
// found and the nearest pointer-down handler in its parent chain is pressed; moves drag the
// nearest drag handler once past `drag_threshold` pixels; on touch-up the pressed object gets
// pointer-up, and a click when the finger is lifted over the same click handler; a started
// drag ends. Fingers are independent of each other.
//
// Focus: Tab, Down, Right, dpdown, dpright go to the next navigable control in reading order
// (top to bottom, then left to right); Shift+Tab, Up, Left, dpup, dpleft to the previous;
// Return, Enter, Space, gamepad a submit the focused one. A touch drops the focus; so does
// the focused control hiding.
#include <map>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace platform {

class Graphic;
class InputField;
class Selectable;

class EventSystem : public Subsystem {
 public:
  explicit EventSystem(Engine& engine) : engine_(engine) {}

  // The event system of the current engine, or null.
  static EventSystem* current();

  float drag_threshold = 10;  // pixels
  // Game code that uses the arrow keys or Space for itself can turn focus keys off.
  bool keyboard_navigation = true;

  void after_input() override;

  // The topmost graphic that catches pointers at a screen point, or null.
  Graphic* raycast(Vec2 screen_point) const;
  // Whether a finger is down on the UI (it pressed a raycast target); game code uses it to
  // leave such fingers to the UI.
  bool is_finger_over_ui(int finger_id) const;
  GameObject* pressed_object(int finger_id) const;

  Selectable* focused() const;
  void set_focused(Selectable* s);
  // Shown, usable, and what a finger at its centre would touch (not covered by anything).
  bool reachable(const Selectable& s) const;
  // Controls focus can move through, in reading order.
  std::vector<Selectable*> navigation_order() const;

  InputField* editing() const;
  // Whether a text field wants typed text (a window backend turns on text entry and the IME).
  bool wants_text_input() const;
  void set_editing(InputField* f);

 private:
  struct FingerState {
    bool over_ui = false;   // touch-down hit a raycast target
    Ref<GameObject> press;  // got pointer-down (or would click)
    Ref<GameObject> drag;   // the drag handler's object
    Vec2 press_position;
    bool dragging = false;
    bool eligible_for_click = true;
  };
  void touch_began(int finger, Vec2 pos, Vec2 delta);
  void touch_moved(int finger, Vec2 pos, Vec2 delta);
  void touch_ended(int finger, Vec2 pos, Vec2 delta);
  void navigate();
  void move_focus(int dir);

  Engine& engine_;
  std::map<int, FingerState> fingers_;
  Ref<Selectable> focused_;
  Ref<InputField> editing_;
};

}  // namespace platform
