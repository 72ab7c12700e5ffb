/*
 * Keeps the text, its display and the edit state in step. Code sets the text directly, while the
 * event system feeds a frame of input at a time to the field it holds as edited. Starting and
 * ending an edit update both the field's own flag and the event system's record.
 */
#include "platform/ui/input_field.hpp"

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/utf8.hpp"

namespace platform {

namespace {

double now() {
  Engine* e = Engine::current_or_null();
  return e ? e->unscaled_time() : 0.0;
}

}  // namespace

void InputField::set_text(std::string t) {
  std::string before = text_;
  set_text_without_notify(std::move(t));
  if (text_ != before) on_value_changed.invoke(text_);
}

void InputField::set_text_without_notify(std::string t) {
  if (character_limit > 0) utf8::truncate(t, static_cast<std::size_t>(character_limit));
  text_ = std::move(t);
  show_text();
}

void InputField::begin_edit() {
  if (editing_ || !is_interactable()) return;
  editing_ = true;
  edit_started_ = now();
  if (EventSystem* es = EventSystem::current()) es->set_editing(this);
}

void InputField::end_edit() {
  if (!editing_) return;
  // Cleared before the event system is told, so set_editing does not call back into end_edit.
  editing_ = false;
  if (EventSystem* es = EventSystem::current(); es && es->editing() == this) es->set_editing(nullptr);
  on_end_edit.invoke(text_);
}

// Shown for the first half of each second since the edit began: at 1.3 s it shows, at 1.7 s it
// does not.
bool InputField::caret_visible() const { return editing_ && std::fmod(now() - edit_started_, 1.0) < 0.5; }

void InputField::process_input(const Input& input) {
  if (!editing_) return;
  std::string t = text_;
  std::string typed = utf8::sanitize(input.text_input());
  if (!typed.empty()) {
    t += typed;
    if (character_limit > 0) utf8::truncate(t, static_cast<std::size_t>(character_limit));
  }
  // Comes after the cut: with a limit of 3, "abc" plus a typed "d" and Backspace in one frame
  // gives "ab".
  if (input.get_key_down("Backspace")) utf8::pop_back(t);
  if (t != text_) {
    text_ = std::move(t);
    show_text();
    on_value_changed.invoke(text_);
  }
  // Handled last, so on_end_edit gets this frame's typing too.
  if (input.get_key_down("Return") || input.get_key_down("Enter") || input.get_key_down("Keypad Enter")) end_edit();
}

void InputField::on_pointer_click(const PointerEvent& /*e*/) { begin_edit(); }

void InputField::on_start() { show_text(); }

void InputField::on_disable() {
  Selectable::on_disable();
  end_edit();
}

void InputField::show_text() {
  if (Text* t = text_component.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->set_enabled(text_.empty());
}

}  // namespace platform
