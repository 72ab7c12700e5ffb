#pragma once
// An on/off control: a click flips it; `checkmark` is shown while on.
#include "platform/core/object.hpp"
#include "platform/ui/listeners.hpp"
#include "platform/ui/selectable.hpp"

namespace platform {

class Graphic;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  Ref<Graphic> checkmark;
  Listeners<bool> on_value_changed;

  bool is_on() const { return is_on_; }
  void set_is_on(bool on);
  void set_is_on_without_notify(bool on);

  void on_pointer_click(const PointerEvent& e) override;
  void on_submit() override;
  void on_start() override;

 private:
  void show_checkmark();
  bool is_on_ = true;
};

}  // namespace platform
