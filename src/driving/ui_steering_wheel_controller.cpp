#include "driving/ui_steering_wheel_controller.hpp"

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace driving {

using platform::Vec2;

void UISteeringWheelController::on_create() { steeringWheelTexture = get_component<platform::Image>(); }

void UISteeringWheelController::on_update() {
  if (!steeringWheelRect && steeringWheelTexture) Initialise();
  TurnWheel();
  input = GetSteeringWheelInput();
}

void UISteeringWheelController::on_disable() {
  steeringWheelPressed = false;
  input = 0;
}

float UISteeringWheelController::GetSteeringWheelInput() const {
  // Halves go to the even neighbour, as nearbyint does in the default rounding mode.
  return static_cast<float>(std::nearbyint(steeringWheelAngle / steeringWheelMaximumsteerAngle * 100.0f) / 100.0);
}

float UISteeringWheelController::TouchAngle(Vec2 position) const {
  Vec2 d = position - steeringWheelCenter;
  float len = d.length();
  if (len < 1e-6f) return 0;
  float c = std::clamp(d.y / len, -1.0f, 1.0f);
  return std::acos(c) * platform::kRadToDeg;
}

void UISteeringWheelController::Initialise() {
  steeringWheelObject = &steeringWheelTexture->game_object();
  steeringWheelRect = steeringWheelObject->get_component<platform::RectTransform>();
  if (!steeringWheelRect) return;
  steeringWheelCenter = steeringWheelRect->screen_center();
  eventTrigger = steeringWheelObject->get_component<platform::EventTrigger>();
  if (!eventTrigger) eventTrigger = &steeringWheelObject->add_component<platform::EventTrigger>();
  eventTrigger->pointer_down.add_listener([this](const platform::PointerEvent& e) {
    // The window may have been resized since the last frame: the angle is taken about the
    // wheel's centre as it is now.
    steeringWheelCenter = steeringWheelRect->screen_center();
    steeringWheelPressed = true;
    steeringWheelTouchPos = e.position;
    steeringWheelTempAngle = TouchAngle(e.position);
  });
  eventTrigger->drag.add_listener([this](const platform::PointerEvent& e) { steeringWheelTouchPos = e.position; });
  eventTrigger->end_drag.add_listener([this](const platform::PointerEvent&) { steeringWheelPressed = false; });
  // A tap that never drags has no end of drag: lifting the finger lets the wheel go all the same.
  eventTrigger->pointer_up.add_listener([this](const platform::PointerEvent&) { steeringWheelPressed = false; });
}

void UISteeringWheelController::TurnWheel() {
  if (!steeringWheelObject || !steeringWheelRect) return;
  if (!steeringWheelObject->active_self()) steeringWheelObject->set_active(true);
  // The centre follows the layout, so that a resized window keeps the wheel usable.
  steeringWheelCenter = steeringWheelRect->screen_center();
  if (steeringWheelPressed) {
    steeringWheelNewAngle = TouchAngle(steeringWheelTouchPos);
    if ((steeringWheelTouchPos - steeringWheelCenter).length() > steeringWheelCenterDeadZoneRadius) {
      float step = steeringWheelNewAngle - steeringWheelTempAngle;
      steeringWheelAngle += steeringWheelTouchPos.x > steeringWheelCenter.x ? step : -step;
    }
    steeringWheelAngle =
        std::clamp(steeringWheelAngle, -steeringWheelMaximumsteerAngle, steeringWheelMaximumsteerAngle);
    steeringWheelTempAngle = steeringWheelNewAngle;
    keyTurned = false;
  } else if (float keys = platform::Engine::current().input().get_axis("Horizontal"); keys != 0) {
    // On a desktop the left and right keys turn the wheel; turning against the wheel's side
    // first brings it back at the return speed.
    const float dt = platform::Time::delta_time();
    const bool against = steeringWheelAngle * keys < 0;
    steeringWheelAngle += keys * (against ? kKeyReturnSpeed : kKeyTurnSpeed) * dt;
    steeringWheelAngle =
        std::clamp(steeringWheelAngle, -steeringWheelMaximumsteerAngle, steeringWheelMaximumsteerAngle);
    keyTurned = true;
  } else if (std::fabs(steeringWheelAngle) > 1e-4f) {
    const float step = keyTurned ? kKeyReturnSpeed * platform::Time::delta_time() : steeringWheelResetPosSpeed;
    if (std::fabs(steeringWheelAngle) <= step) {
      steeringWheelAngle = 0;
    } else {
      steeringWheelAngle -= steeringWheelAngle > 0 ? step : -step;
    }
  } else {
    keyTurned = false;
  }
  steeringWheelObject->transform().set_local_euler_angles({0, 0, -steeringWheelAngle});
}

}  // namespace driving
