/*
 * Derives a control's look from its own switches, the groups above it, its presses and the focus,
 * and shows it as a tint and a focus frame. Pointer events keep a press count and refresh at once.
 * The late update derives the state afresh, so a changed group or focus needs no notification.
 */
#include "platform/ui/selectable.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform {

bool Selectable::is_interactable() const {
  return interactable && is_active_and_enabled() && CanvasGroup::interactable_of(game_object());
}

bool Selectable::is_focused() const {
  EventSystem* es = EventSystem::current();
  return es && es->focused() == this;
}

Selectable::State Selectable::state() const {
  // The order ranks the states: a held control that stops being interactable shows Disabled, and a
  // press hides the focus look.
  if (!is_interactable()) return State::Disabled;
  if (is_pressed()) return State::Pressed;
  if (is_focused()) return State::Focused;
  return State::Normal;
}

bool Selectable::is_navigable_now() const {
  if (!navigable || !is_interactable()) return false;
  RectTransform* rt = get_component<RectTransform>();
  return rt && rt->has_area() && CanvasGroup::alpha_of(game_object()) > 0;
}

Graphic* Selectable::graphic() const {
  if (Graphic* g = target_graphic.get()) return g;
  return get_component<Graphic>();
}

void Selectable::on_pointer_down(const PointerEvent& /*e*/) {
  if (!is_interactable()) return;
  // A count, since fingers are independent: with two down, lifting one leaves 1.
  ++press_count_;
  refresh_look();
}

void Selectable::on_pointer_up(const PointerEvent& /*e*/) {
  // Interactability is not tested, so a control switched off mid-press still counts down. The
  // guard covers an up whose down was ignored or cleared by on_disable.
  if (press_count_ > 0) --press_count_;
  refresh_look();
}

void Selectable::on_late_update() { refresh_look(); }

void Selectable::on_disable() {
  press_count_ = 0;
  if (Graphic* g = graphic()) g->set_tint(colors.normal);
  show_focus_frame(false);
}

void Selectable::show_focus_frame(bool on) {
  GameObject* frame = focus_frame.get();
  if (frame && frame->active_self() != on) frame->set_active(on);
}

void Selectable::refresh_look() {
  // Worked out once: it walks the groups above the control, for each control every frame.
  const State now = state();
  show_focus_frame(now == State::Focused);
  Graphic* g = graphic();
  if (!g) return;
  switch (now) {
    case State::Normal:
      g->set_tint(colors.normal);
      break;
    case State::Focused:
      g->set_tint(colors.focused);
      break;
    case State::Pressed:
      g->set_tint(colors.pressed);
      break;
    case State::Disabled:
      g->set_tint(colors.disabled);
      break;
  }
}

}  // namespace platform
