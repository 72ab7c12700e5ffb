/*
 * Implements the pointer interfaces and passes each event on to the matching listener list, so the
 * event system finds it like any other handler.
 */
#pragma once
// A pointer-event hub on an object: code registers callbacks for the events it wants, without
// writing a component of its own.
#include "platform/core/component.hpp"
#include "platform/ui/listeners.hpp"
#include "platform/ui/pointer_handlers.hpp"

namespace platform {

// The handler search looks at the interfaces, not at the lists, so even with no listeners this
// object takes presses, clicks and drags that would otherwise go to a parent. On one object only
// the first live handler of a kind is called, so component order decides between this and another.
class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
 public:
  Listeners<const PointerEvent&> pointer_down;
  Listeners<const PointerEvent&> pointer_up;
  Listeners<const PointerEvent&> pointer_click;
  Listeners<const PointerEvent&> begin_drag;
  Listeners<const PointerEvent&> drag;
  Listeners<const PointerEvent&> end_drag;

  void on_pointer_down(const PointerEvent& e) override { pointer_down.invoke(e); }
  void on_pointer_up(const PointerEvent& e) override { pointer_up.invoke(e); }
  void on_pointer_click(const PointerEvent& e) override { pointer_click.invoke(e); }
  void on_begin_drag(const PointerEvent& e) override { begin_drag.invoke(e); }
  void on_drag(const PointerEvent& e) override { drag.invoke(e); }
  void on_end_drag(const PointerEvent& e) override { end_drag.invoke(e); }
};

}  // namespace platform
