#pragma once
// The pointer events a component can receive by implementing these interfaces. The event
// system sends each event to the nearest enabled handler in the touched object's parent chain
// (the touched object included).
#include "platform/ui/pointer_event.hpp"

namespace platform {

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void on_pointer_down(const PointerEvent& e) = 0;
};

// Sent to the object that took the pointer-down, wherever the finger is lifted.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void on_pointer_up(const PointerEvent& e) = 0;
};

// Sent when the finger is lifted over the same object that it pressed.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void on_pointer_click(const PointerEvent& e) = 0;
};

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void on_begin_drag(const PointerEvent& e) = 0;
};

// A drag starts once the finger has moved the event system's drag threshold from where it
// pressed, unless the handler asks to follow the finger at once.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void on_drag(const PointerEvent& e) = 0;
  virtual bool uses_drag_threshold() const { return true; }
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void on_end_drag(const PointerEvent& e) = 0;
};

}  // namespace platform
