/*
 * Turns a polled pressed state into single press and release steps by comparing it with `down`
 * each frame. Pressing divides the scale by ScalePower and releasing multiplies by it, so 1.0
 * becomes about 0.87 and then 1.0 again; ScalePower must therefore stay the same while held.
 */
#include "career/button_on_click.hpp"

#include "foundation/game_settings_instance_org.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"

namespace career {

void ButtonOnClick::on_start() {
  RT = get_component<platform::RectTransform>();
  control = get_component<platform::Selectable>();
}

void ButtonOnClick::on_update() {
  // A missing control counts as not pressed, so one lost while held is released.
  const platform::Selectable* s = control.get();
  const bool pressed = s && s->is_pressed();
  if (pressed && !down) Press();
  if (!pressed && down) Release();
}

// A control hidden while held (its dialog closed) comes back at its own size.
void ButtonOnClick::on_disable() {
  if (down) Release();
}

void ButtonOnClick::Press() {
  down = true;
  if (platform::RectTransform* rt = RT.get())
    rt->transform().set_local_scale(rt->transform().local_scale() / ScalePower);
  if (auto* settings = foundation::GameSettingsInstanceOrg::instance) settings->PlayButtonSound();
}

void ButtonOnClick::Release() {
  down = false;
  if (platform::RectTransform* rt = RT.get())
    rt->transform().set_local_scale(rt->transform().local_scale() * ScalePower);
}

}  // namespace career
