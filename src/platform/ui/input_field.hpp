#pragma once
// A one-line text entry. A click starts editing; while editing, typed text (UTF-8, IME text
// included) is appended, Backspace removes one character (code point), and Return or Enter,
// a finger pressed elsewhere, or the field hiding, ends the edit. `text_component` shows the
// text, `placeholder` is shown while it is empty.
#include <string>

#include "platform/core/object.hpp"
#include "platform/ui/listeners.hpp"
#include "platform/ui/selectable.hpp"

namespace platform {

class Graphic;
class Input;
class Text;

class InputField : public Selectable, public PointerClickHandler {
 public:
  Ref<Text> text_component;
  Ref<Graphic> placeholder;
  // Most characters (code points) the text may hold; 0 for no limit.
  int character_limit = 0;
  Listeners<const std::string&> on_value_changed;
  Listeners<const std::string&> on_end_edit;

  const std::string& text() const { return text_; }
  // Sets the text (cut to the limit) and fires on_value_changed if it changed.
  void set_text(std::string t);
  void set_text_without_notify(std::string t);

  bool is_editing() const { return editing_; }
  void begin_edit();
  // Ends the edit and fires on_end_edit; nothing when not editing.
  void end_edit();
  // Whether the caret shows now (it blinks while editing).
  bool caret_visible() const;

  // One frame of typing; the EventSystem calls it while this field edits.
  void process_input(const Input& input);

  void on_pointer_click(const PointerEvent& e) override;
  void on_submit() override { begin_edit(); }
  void on_start() override;
  void on_disable() override;

 private:
  void show_text();
  std::string text_;
  bool editing_ = false;
  double edit_started_ = 0;
};

}  // namespace platform
