/*
 * Turns holds by finger or key into a gradual input value and an optional shortening of the
 * control. Pointer events and SetKeyHeld only record who holds it, and refresh_pressing combines
 * them. The update then moves both values toward their targets by elapsed time.
 */
#include "foundation/ui_controller.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/time.hpp"

namespace foundation {

void UIController::on_start() {
  rect = get_component<platform::RectTransform>();
  if (platform::RectTransform* r = rect.get()) {
    defaultHeight = r->size().y;
    pressedHeight = defaultHeight - effect1_value;
  }
}

void UIController::on_update() {
  const float dt = platform::Time::delta_time();
  const float held = pointerHeld ? 1.0f : keyHeld ? keyLevel : 0.0f;
  // A finger outranks a key's level. At the default rates, going from 0 to 1 takes 1 / 1.5, about
  // 0.67 s, under a finger and 1 / 8 = 0.125 s under a key.
  input = platform::move_towards(platform::clamp01(input), held, dt * (keyRamp ? keySensitivity : sensitivity));
  if (!effect1) return;
  platform::RectTransform* r = rect.get();
  if (!r) return;
  const float height = r->size().y;
  const float target = pressing ? pressedHeight : defaultHeight;
  const float next = platform::move_towards(height, target, dt * effect1_speed);
  r->size_delta.y += next - height;
}

// A control hidden under a finger gets no pointer-up; it must not stay held.
void UIController::on_disable() {
  pointerHeld = false;
  refresh_pressing();
}

void UIController::on_pointer_down(const platform::PointerEvent&) {
  pointerHeld = true;
  refresh_pressing();
}

void UIController::on_pointer_up(const platform::PointerEvent&) {
  pointerHeld = false;
  refresh_pressing();
}

void UIController::SetKeyHeld(bool held, float level) {
  keyHeld = held;
  keyLevel = platform::clamp01(level);
  refresh_pressing();
}

void UIController::refresh_pressing() {
  pressing = pointerHeld || keyHeld;
  // With neither holding, keyRamp keeps its value, so the release runs at the rate of the last
  // holder.
  if (pointerHeld) {
    keyRamp = false;
  } else if (keyHeld) {
    keyRamp = true;
  }
}

}  // namespace foundation
