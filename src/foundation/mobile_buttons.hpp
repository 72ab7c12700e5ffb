#pragma once
// The registry of the play scene's heads-up display: every play component reaches the on-screen
// controls, panels and texts through it. All fields are scene references.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"

namespace foundation {

class UIController;

class MobileButtons : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using TextRef = platform::Ref<platform::Text>;

  static inline MobileButtons* instance = nullptr;

  ObjectRef MainCamera;
  ObjectRef gasButton;  // carries a UIController
  ObjectRef leftButton, rightButton;
  ObjectRef steeringWheel;
  ObjectRef handbrakeButton;
  ObjectRef handbrakeButton2;  // the handbrake placed for tilt steering
  ObjectRef Loading, LoadingBar;
  ObjectRef Taximeter;
  ObjectRef TaximeterKM, TaximeterMoney;  // each carries a text
  ObjectRef MissionCompleted;
  ObjectRef ControlsButton;
  ObjectRef GameOver;
  TextRef GameOver_TotalKM, GameOver_TotalPay, GameOver_Time;
  TextRef Countdown;
  ObjectRef AddSecondText, AddCashText;  // each with a text child
  ObjectRef AddXPText;                   // its first child holds the text
  ObjectRef MissionPanel;
  ObjectRef RedLightPanel;
  TextRef RedLightText;
  TextRef StatRed;
  ObjectRef CrashtPanel;
  ObjectRef CrashtPanelScript;
  TextRef StatCrash;
  ObjectRef MaxSpeed;
  TextRef MaxSpeedText;
  ObjectRef MaxSpeedScript;
  TextRef StatSpeed;
  ObjectRef SaffetyPanel;
  ObjectRef SaffetyP;
  TextRef SaffetyText;
  TextRef StatSaffety;
  ObjectRef Phone;
  ObjectRef RedPanel;
  TextRef CrashText;
  TextRef GameOver_CustomerText;
  ObjectRef CurrentVehicle;  // the player's car, set by the play scene manager

  void on_create() override;
  void on_destroy() override;

  // Puts the car upright and lifts it: rotation (0, yaw, 0), 1.6 units up, no motion.
  void ResetCar();
  // Asks the driving camera for its next view.
  void ChangeCamera();

  // The press-and-hold control on a HUD object, or null.
  static UIController* ControllerOf(const ObjectRef& o);
  static constexpr float kResetLift = 1.6f;
};

}  // namespace foundation
