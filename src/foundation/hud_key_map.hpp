#pragma once
// Keyboard and gamepad play the touch HUD: keys hold the same press-and-hold controls and press
// the same buttons that fingers do, so the car and its equipment read keys and touches alike.
// A key works a control at its own, quicker rate (UIController); the triggers and the stick
// hold their controls as far as they are pushed.
//
//   W / Up, right trigger      gas; from reverse, the press moves the lever to drive
//   S / Down, left trigger     the press moves the lever to reverse; held, it brakes a car going
//                              forwards and backs it up, with no need to stop first
//   A / Left, stick left       steer-left button      D / Right, stick right   steer-right button
//   Space, gamepad a           the handbrake button that is showing
//   R, gamepad x               drive/reverse lever    C, gamepad y             camera view
//   E, d-pad down              engine                 L, d-pad up              headlights
//   H (held), gamepad b        horn                   Z / X, shoulders         left / right indicator
//   V                          hazard lights          B                        seat belt
//   G                          grip brake             K                        arcade assist
//   P                          parking sensor         Escape, back, start      pause
//
// While a menu is open (the game frozen, or the first-play panels showing) the keys are left to
// the interface's own focus navigation, and no control is held by a key.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"

namespace foundation {

class UIController;

class HudKeyMap : public platform::Component {
 public:
  using ButtonRef = platform::Ref<platform::Button>;

  ButtonRef LeverButton;
  ButtonRef CameraButton;
  ButtonRef EngineButton;
  ButtonRef LightsButton;
  ButtonRef LeftSignalButton;
  ButtonRef RightSignalButton;
  ButtonRef HazardButton;
  ButtonRef BeltButton;
  ButtonRef GripBrakeButton;
  ButtonRef ArcadeButton;
  ButtonRef ParkingSensorButton;
  platform::Ref<platform::GameObject> HornButton;  // carries a UIController

  static constexpr float kStickThreshold = 0.3f;
  static constexpr float kTriggerThreshold = 0.25f;

  void on_update() override;
  void on_disable() override;

  // Whether keys drive the car now (no menu open).
  bool Driving() const;

 private:
  void ReleaseAll();
  static void Hold(const platform::Ref<platform::GameObject>& control, bool held, float level = 1.0f);
  static void Press(const ButtonRef& button);

  bool gasForwardWas = false;
  bool gasBackWas = false;
  bool holding = false;
};

}  // namespace foundation
