/*
 * Turns each frame's touches into handler calls, and its key presses into focus moves or typing. A
 * finger's state is stored at touch-down, read by its moves and taken out at touch-up; the objects
 * in it are chosen once, from what was first hit, and their handlers are looked up again before a
 * call. The same raycast picks the object under a finger and decides whether a control can hold
 * focus. Focus and the edited field are kept apart: while a field is edited, keys go to it and not
 * to navigation.
 */
#include "platform/ui/event_system.hpp"

#include <algorithm>

#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/pointer_handlers.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"

namespace platform {

namespace {

// The first live component of `o` that implements T.
template <class T>
T* handler_on(GameObject* o) {
  if (!o || !o->active_in_hierarchy()) return nullptr;
  for (const auto& c : o->components()) {
    // A component already marked for destruction can still be in the list, so it is passed over
    // like a disabled one.
    if (!c->is_active_and_enabled() || c->destroy_pending()) continue;
    if (T* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

// The nearest object in the parent chain (from `o` up) with a live T.
template <class T>
GameObject* handler_object(GameObject* o) {
  // An object without a live handler does not end the search; it goes on up to the root.
  for (GameObject* g = o; g; g = g->parent()) {
    if (handler_on<T>(g)) return g;
  }
  return nullptr;
}

bool is_in_branch(const GameObject* o, const GameObject& root) {
  for (; o; o = o->parent()) {
    if (o == &root) return true;
  }
  return false;
}

}  // namespace

EventSystem* EventSystem::current() {
  Engine* e = Engine::current_or_null();
  return e ? e->subsystem<EventSystem>() : nullptr;
}

// Stale focus is dropped first, then touches run, then keys, so a key press acts on the focus and
// edit state that this frame's touches left.
void EventSystem::after_input() {
  Input& in = engine_.input();
  if (Selectable* f = focused_.get(); f && !reachable(*f)) focused_.reset();

  // The loop runs over a local copy because the handlers it calls may run any game code.
  std::vector<Touch> touches = in.touches();
  for (const Touch& t : touches) {
    switch (t.phase) {
      case TouchPhase::Began:
        touch_began(t.finger_id, t.position, t.delta);
        break;
      case TouchPhase::Moved:
        touch_moved(t.finger_id, t.position, t.delta);
        break;
      case TouchPhase::Ended:
        touch_ended(t.finger_id, t.position, t.delta);
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
  // Fingers that vanished without an end (input reset) are forgotten.
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    it = in.touch(it->first) ? std::next(it) : fingers_.erase(it);
  }

  // Only one of the two sees the frame's keys, so Space typed into a field does not also submit,
  // and the Return that ends an edit does not start another.
  if (InputField* f = editing_.get()) {
    f->process_input(in);
  } else if (keyboard_navigation) {
    navigate();
  }
}

Graphic* EventSystem::raycast(Vec2 screen_point) const {
  std::vector<Canvas*> canvases = Canvas::sorted();
  // Both lists are walked backwards, so the last canvas and the last graphic in it win where
  // several overlap.
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    std::vector<Graphic*> graphics = (*c)->graphics(true);
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      if (!(*g)->raycast_target) continue;
      RectTransform* rt = (*g)->rect_transform();
      if (rt && rt->contains_screen_point(screen_point)) return *g;
    }
  }
  return nullptr;
}

bool EventSystem::is_finger_over_ui(int finger_id) const {
  auto it = fingers_.find(finger_id);
  return it != fingers_.end() && it->second.over_ui;
}

GameObject* EventSystem::pressed_object(int finger_id) const {
  auto it = fingers_.find(finger_id);
  return it == fingers_.end() ? nullptr : it->second.press.get();
}

Selectable* EventSystem::focused() const { return focused_.get(); }
// Takes the control without testing it; after_input drops it on the next frame if it is not
// reachable.
void EventSystem::set_focused(Selectable* s) { focused_ = s; }
InputField* EventSystem::editing() const { return editing_.get(); }

bool EventSystem::wants_text_input() const { return editing_.get() != nullptr; }

void EventSystem::set_editing(InputField* f) {
  InputField* prev = editing_.get();
  if (prev == f) return;
  // Stored before the old field is ended: end_edit clears the edited field only if it is still
  // that field, so the new one survives.
  editing_ = f;
  if (prev && prev->is_editing()) prev->end_edit();
}

bool EventSystem::reachable(const Selectable& s) const {
  if (!s.is_navigable_now()) return false;
  RectTransform* rt = s.get_component<RectTransform>();
  Graphic* top = raycast(rt->screen_center());
  // The topmost graphic may be the control's own or a descendant's, such as a label on top of a
  // button.
  return top && is_in_branch(&top->game_object(), s.game_object());
}

std::vector<Selectable*> EventSystem::navigation_order() const {
  struct Item {
    Selectable* s;
    Vec2 c;
    float h;
  };
  std::vector<Item> items;
  for (Canvas* canvas : Canvas::sorted()) {
    for (Selectable* s : canvas->game_object().get_components_in_children<Selectable>()) {
      if (!reachable(*s)) continue;
      RectTransform* rt = s->get_component<RectTransform>();
      // The search from an outer canvas can also find controls of a canvas nested in it; this
      // keeps each control with its own canvas, so it is listed once.
      if (rt->canvas() != canvas) continue;
      Rect r = rt->screen_rect();
      items.push_back({s, r.center(), r.height()});
    }
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.c.y > b.c.y; });
  // Controls whose centres lie within half a height of a row's first control share its row.
  std::vector<Selectable*> out;
  // Each pass takes one row, items i to j - 1. With heights of 40 and centres at y 300, 290 and
  // 250, the second is 10 below the first, within 20, and joins it; the third is 50 below and
  // starts the next row.
  std::size_t i = 0;
  while (i < items.size()) {
    std::size_t j = i + 1;
    while (j < items.size() && items[i].c.y - items[j].c.y <= std::min(items[i].h, items[j].h) * 0.5f) ++j;
    std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(i), items.begin() + static_cast<std::ptrdiff_t>(j),
                     [](const Item& a, const Item& b) { return a.c.x < b.c.x; });
    for (std::size_t k = i; k < j; ++k) out.push_back(items[k].s);
    i = j;
  }
  return out;
}

void EventSystem::touch_began(int finger, Vec2 pos, Vec2 delta) {
  // Dropped even when the finger lands on no UI at all.
  focused_.reset();
  Graphic* g = raycast(pos);
  GameObject* hit = g ? &g->game_object() : nullptr;
  // A finger on the edited field itself, or on a child whose clicks go to it, keeps the edit
  // going.
  if (InputField* f = editing_.get()) {
    if (handler_object<PointerClickHandler>(hit) != &f->game_object()) f->end_edit();
  }
  FingerState st;
  st.over_ui = hit != nullptr;
  st.press_position = pos;
  PointerEvent e{finger, pos, delta, pos, false, hit};
  if (GameObject* down = handler_object<PointerDownHandler>(hit)) {
    st.press = down;
    st.drag = handler_object<DragHandler>(hit);
    // Stored before the handler runs, so that pressed_object and is_finger_over_ui already answer
    // for this finger inside it.
    fingers_[finger] = st;
    handler_on<PointerDownHandler>(down)->on_pointer_down(e);
    return;
  }
  // With no pointer-down handler, the click handler's object counts as pressed, so it can still
  // get pointer-up and the click.
  st.press = handler_object<PointerClickHandler>(hit);
  st.drag = handler_object<DragHandler>(hit);
  fingers_[finger] = st;
}

void EventSystem::touch_moved(int finger, Vec2 pos, Vec2 delta) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  FingerState& st = it->second;
  GameObject* drag_obj = st.drag.get();
  DragHandler* dh = handler_on<DragHandler>(drag_obj);
  if (!dh) return;
  Graphic* g = raycast(pos);
  PointerEvent e{finger, pos, delta, st.press_position, st.dragging, g ? &g->game_object() : nullptr};
  if (!st.dragging) {
    // Measured from the press position, not from the last move: at a threshold of 10, an offset of
    // (6, 7) waits and (6, 8), exactly 10 long, starts the drag.
    if (dh->uses_drag_threshold() && (pos - st.press_position).length() < drag_threshold) return;
    // A drag taken by another object than the pressed one releases the press without a click.
    if (GameObject* press = st.press.get(); press != drag_obj) {
      // This is how a button inside a scrolling list gives way to the scroll. When the pressed
      // object is also the dragged one, the press stays and a click can still follow the drag.
      st.eligible_for_click = false;
      st.press.reset();
      if (auto* up = handler_on<PointerUpHandler>(press)) up->on_pointer_up(e);
    }
    st.dragging = true;
    e.dragging = true;
    if (auto* begin = handler_on<BeginDragHandler>(drag_obj)) begin->on_begin_drag(e);
  }
  // Looked up again because the begin-drag handler may have disabled or removed the object. The
  // first on_drag comes in the same frame as on_begin_drag.
  if (auto* d = handler_on<DragHandler>(st.drag.get())) d->on_drag(e);
}

void EventSystem::touch_ended(int finger, Vec2 pos, Vec2 delta) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  // Copied and erased before any handler runs, so handlers find the finger already gone and the
  // state used below stays valid.
  FingerState st = it->second;
  fingers_.erase(it);
  Graphic* g = raycast(pos);
  GameObject* hovered = g ? &g->game_object() : nullptr;
  PointerEvent e{finger, pos, delta, st.press_position, st.dragging, hovered};
  if (GameObject* press = st.press.get()) {
    if (auto* up = handler_on<PointerUpHandler>(press)) up->on_pointer_up(e);
    if (st.eligible_for_click && handler_object<PointerClickHandler>(hovered) == press) {
      // A fresh lookup, since the pointer-up handler may have disabled the click handler.
      if (auto* click = handler_on<PointerClickHandler>(press)) click->on_pointer_click(e);
    }
  }
  if (st.dragging) {
    if (auto* end = handler_on<EndDragHandler>(st.drag.get())) end->on_end_drag(e);
  }
}

void EventSystem::navigate() {
  const Input& in = engine_.input();
  bool shift = in.get_key("Left Shift") || in.get_key("Right Shift");
  // Later tests overwrite earlier ones, so with several keys in one frame Down beats Tab and Up
  // beats both.
  int dir = 0;
  if (in.get_key_down("Tab")) dir = shift ? -1 : 1;
  if (in.get_key_down("Down") || in.get_gamepad_button_down("dpdown")) dir = 1;
  if (in.get_key_down("Up") || in.get_gamepad_button_down("dpup")) dir = -1;
  int horizontal = 0;
  if (in.get_key_down("Right") || in.get_gamepad_button_down("dpright")) horizontal = 1;
  if (in.get_key_down("Left") || in.get_gamepad_button_down("dpleft")) horizontal = -1;
  if (horizontal != 0) {
    Selectable* f = focused_.get();
    // The focused control is offered the horizontal step first, as a slider would use it; focus
    // moves only if it declines or nothing is focused.
    if (!f || !f->on_move_horizontal(horizontal)) dir = horizontal;
  }
  if (dir != 0) move_focus(dir);

  bool submit = in.get_key_down("Return") || in.get_key_down("Enter") || in.get_key_down("Keypad Enter") ||
                in.get_key_down("Space") || in.get_gamepad_button_down("a");
  // Read after the move, so a submit in the same frame goes to the newly focused control.
  if (Selectable* f = focused_.get(); submit && f) f->on_submit();
}

void EventSystem::move_focus(int dir) {
  std::vector<Selectable*> order = navigation_order();
  if (order.empty()) {
    focused_.reset();
    return;
  }
  auto n = static_cast<int>(order.size());
  auto it = std::find(order.begin(), order.end(), focused_.get());
  int idx = 0;
  if (it == order.end()) {
    // With no focus, or focus on a control not in the list, a forward step enters at the first
    // control and a backward step at the last.
    idx = dir > 0 ? 0 : n - 1;
  } else {
    // Adding n keeps the sum from going negative: with 5 controls, a step back from 0 gives (0 - 1
    // + 5) % 5 = 4, the last.
    idx = (static_cast<int>(it - order.begin()) + dir + n) % n;
  }
  focused_ = order[static_cast<std::size_t>(idx)];
}

}  // namespace platform
