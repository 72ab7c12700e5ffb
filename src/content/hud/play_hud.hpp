#pragma once
// The heads-up display of a play scene, laid out for a landscape phone on a canvas of reference
// size 1280x720 that keeps its height: wider screens, up to 21:9, get more room at the sides, and
// narrower ones, down to 4:3, shrink the whole layout to their width (see HudFit), so that every
// control fits without one covering another from 800x600 to 3840x2160. Every element is named
// after the field that holds it ("PausePanel", "Countdown", "gasButton" ...).
//
// build_play_hud fills the HUD registry, the play scene manager's HUD fields and conversation
// lines, and the language manager's play labels, and binds the manager's buttons (pause, steering
// choices, sound, resume, main menu, first-play hint) and the HUD's camera and reset buttons. The
// equipment buttons, the lever, the fuel panel and the parking sensor strip are laid out but get
// their behaviour from the components that own them; PlayHud hands them over. Every button shows
// a frame while it has keyboard or gamepad focus, and each panel focuses its usual answer when it
// opens, so that Return or the pad's A works at once.
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/text.hpp"

namespace foundation {
class GameManager;
class HudKeyMap;
class LanguageManager;
class MobileButtons;
}  // namespace foundation

namespace taxi {
class Criminal_Crash;
class MisssionFailed;
}  // namespace taxi

namespace content {

struct PlayHud {
  platform::GameObject* canvas = nullptr;  // "PlayHud": Canvas, HudKeyMap; its child "HudFrame" holds the rest
  foundation::HudKeyMap* keyMap = nullptr;

  // Steering and pedals (the same objects as the registry's and the manager's fields).
  platform::GameObject* steeringWheel = nullptr;  // "steeringWheel": the wheel image
  platform::Button* lever = nullptr;              // "DriveReverseLever"; its first child "circ" is the knob
  platform::RectTransform* leverKnob = nullptr;
  platform::Vec3 leverTopPos;     // knob's local position in drive
  platform::Vec3 leverBottomPos;  // knob's local position in reverse

  // Equipment: each a button with an image (highlighted or normal look) and a caption.
  platform::Button* engineButton = nullptr;         // "TurnCarButton"
  platform::Button* lightsButton = nullptr;         // "FrontLightButton"
  platform::GameObject* hornButton = nullptr;       // "HornButton": press-and-hold (UIController)
  platform::Button* leftSignalButton = nullptr;     // "LeftSignalBtn"
  platform::Button* hazardButton = nullptr;         // "QuadSignalBtn"
  platform::Button* rightSignalButton = nullptr;    // "RightSignalBtn"
  platform::Button* seatBeltButton = nullptr;       // "SafetyBelt"
  platform::Button* gripBrakeButton = nullptr;      // "GripBrakeButton"
  platform::Button* arcadeButton = nullptr;         // "ArcadeButton"
  platform::Button* parkingSensorButton = nullptr;  // "ParkSensorButton"

  // Fuel: the gauge's needle turns about the gauge's centre; the petrol panel starts hidden.
  platform::GameObject* fuelGauge = nullptr;      // "FuelGauge"
  platform::RectTransform* fuelNeedle = nullptr;  // "FuelNeedle"
  platform::GameObject* fuelPanel = nullptr;      // "FuelPanel"
  platform::Text* fuelPriceText = nullptr;        // "Fuel_PriceText"
  platform::Text* fuelStatusText = nullptr;       // "Fuel_StatusText"
  platform::Button* fuelBuyButton = nullptr;      // "Fuel_BuyFuelButton"
  platform::Button* fuelCloseButton = nullptr;    // "Fuel_Close"

  // Parking sensor strip (hidden): bars 1 (nearest) to 5 for the front and the back.
  platform::GameObject* parkSensorObject = nullptr;  // "ParkSensorObject"
  platform::Image* frontBars[5] = {};                // "Front1" ... "Front5"
  platform::Image* backBars[5] = {};                 // "Back1" ... "Back5"

  // The minimap's frame, and the picture inside it that shows the minimap camera's texture; the
  // picture is disabled until it is given one.
  platform::GameObject* miniMap = nullptr;    // "MiniMap"
  platform::RawImage* miniMapView = nullptr;  // "MiniMapView"

  // A clear full-screen layer under every control: fingers that touch no control land here,
  // for the chase camera's finger orbit.
  platform::GameObject* cameraOrbitArea = nullptr;  // "CameraOrbitArea"

  platform::Button* pauseButton = nullptr;          // "PauseButton"
  platform::Button* cameraButton = nullptr;         // "CameraButton"
  platform::Button* resetButton = nullptr;          // "ResetCarButton"
  platform::Button* gameOverMainMenu = nullptr;     // "GameOver_MainMenu"
  platform::GameObject* redPanelWaiting = nullptr;  // "Waiting", the red overlay's picture under RedPanel

  // The violation reporter a crash is told to, on "CrashtPanelScript"; the play scene says
  // whether its crashes count for a chapter.
  taxi::Criminal_Crash* crash = nullptr;
  // The second chance: the button on the game-over panel that offers it (standard and chapter
  // plays keep it), and the panel's component, on "MisssionFailed", whose buttons are named
  // "MisssionFailed_" and the method they call.
  platform::Button* secondChanceButton = nullptr;  // "SecondChance"
  taxi::MisssionFailed* missionFailed = nullptr;
};

// Builds the HUD under a new root object "PlayHud" in the active scene (call it from a scene
// builder, before the scene's creation hooks run).
PlayHud build_play_hud(foundation::MobileButtons& buttons, foundation::GameManager& manager,
                       foundation::LanguageManager& language);

}  // namespace content
