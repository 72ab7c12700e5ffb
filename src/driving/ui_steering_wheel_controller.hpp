#pragma once
// The on-screen steering wheel: a finger drags it round, up to a limit each way; released, it
// returns to the centre. Its output moves in steps of 0.01 from -1 (left) to 1 (right).
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace platform {
class Image;
class RectTransform;
class EventTrigger;
class GameObject;
}  // namespace platform

namespace driving {

class UISteeringWheelController : public platform::Component {
 public:
  platform::GameObject* steeringWheelObject = nullptr;
  platform::Image* steeringWheelTexture = nullptr;
  float input = 0;
  float steeringWheelAngle = 0;  // degrees, positive = clockwise
  float steeringWheelMaximumsteerAngle = 270;
  float steeringWheelResetPosSpeed = 20;        // degrees per frame
  float steeringWheelCenterDeadZoneRadius = 5;  // screen pixels
  platform::RectTransform* steeringWheelRect = nullptr;
  float steeringWheelTempAngle = 0;
  float steeringWheelNewAngle = 0;
  bool steeringWheelPressed = false;
  platform::Vec2 steeringWheelCenter;
  platform::Vec2 steeringWheelTouchPos;
  platform::EventTrigger* eventTrigger = nullptr;
  // The left and right keys turn the wheel as a quick hand would, and let it spring back at
  // once when released (a finger's release returns it by `steeringWheelResetPosSpeed`).
  static constexpr float kKeyTurnSpeed = 1080;    // degrees per second while a steering key is held
  static constexpr float kKeyReturnSpeed = 2700;  // degrees per second back to the centre after a key

  bool isSteeringWheelPressed() const { return steeringWheelPressed; }
  float GetSteeringWheelInput() const;
  // Unsigned angle, 0..180 degrees, between the screen's up direction and centre -> position.
  float TouchAngle(platform::Vec2 position) const;

  void on_create() override;
  void on_update() override;
  void on_disable() override;

 private:
  void Initialise();
  void TurnWheel();

  bool keyTurned = false;  // the keys, not a finger, turned the wheel last
};

}  // namespace driving
